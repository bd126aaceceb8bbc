/*
 * Tests which file names the texture import accepts and what it says about the others. One table
 * of names and expected refusals drives both halves: ImportedNameRefusal is asked about each file
 * directly, then ImportTextures gets the whole list and its summary and the resulting tree must
 * agree with the table.
 */
#include "project/ImportNameRules.h"

#include "ProjectFixture.h"
#include "TreeHelpers.h"
#include "project/TextureCommands.h"

namespace pellisca {
namespace {

using test::WriteTextureBmp;

class ImportNameRulesTest : public test::ProjectFixture {};

// Names the game would read otherwise than meant are refused with the rule
// they break; the names that serve import as before.
TEST_F(ImportNameRulesTest, ImportRefusesNamesTheGameReadsWrongly) {
    auto project = NewProject(home / "abcSkinsT.plk", "abc", catalog, prompt, &refresh);
    ASSERT_TRUE(project);
    // An accepted name is a 4-character skin code, a section digit and an optional rest:
    // "ab123john" is skin ab12, section 3, john. Blanks and commas are reported first: "my
    // skin1.bmp" gets the blank message although its code is too short as well.
    const struct {
        const char* File;
        const char* Refusal; // "": imported
    } names[] = {
        {"abcd1.bmp", ""},
        {"ABCD2T_1.bmp", ""},
        {"ab123john.bmp", ""},
        {"ab1.bmp", "the skin code must be 4 characters (letters or digits) at the start of the "
                    "name: \"ab1.bmp\" has 3 (\"ab1\")"},
        {"abc_0.bmp", "the skin code must be 4 characters (letters or digits) at the start of the "
                      "name: \"abc_0.bmp\" has 3 (\"abc\")"},
        {"_abc1.bmp", "the skin code must be 4 characters (letters or digits) at the start of the "
                      "name: \"_abc1.bmp\" has none"},
        {"my skin1.bmp", "the name holds a blank, and the game ends a texture name at the first "
                         "blank, tab or comma: rename \"my skin1.bmp\" without them"},
        {"abcd3john smith.bmp", "the name holds a blank, and the game ends a texture name at the "
                                "first blank, tab or comma: rename \"abcd3john smith.bmp\" "
                                "without them"},
        {"abcd3a,b.bmp", "the name holds a comma, and the game ends a texture name at the first "
                         "blank, tab or comma: rename \"abcd3a,b.bmp\" without them"},
        {"abcd.bmp", "the section digit must follow the 4-character skin code: \"abcd.bmp\" has "
                     "nothing after \"abcd\""},
        {"abcd_0.bmp", "the section digit must follow the 4-character skin code: \"abcd_0.bmp\" "
                       "has \"_0\" after \"abcd\""},
        {"abcd9.bmp", "the model has no section 9"},
        {"abcd0.bmp", "the model has no section 0"},
    };
    std::vector<std::filesystem::path> files;
    for (const auto& n : names) {
        files.push_back(WriteTextureBmp(home / "in" / n.File));
        EXPECT_EQ(ImportedNameRefusal(files.back(), project->Model()), n.Refusal) << n.File;
    }

    const ImportSummary summary = ImportTextures(*project, files);
    std::vector<std::string> added;
    for (const ProjectNode* node : summary.Added) {
        added.push_back(node->Texture().Filename.filename().string());
    }
    // The reverse of the table order, since the import works from the last file to the first.
    EXPECT_EQ(added, (std::vector<std::string>{"ab123john.bmp", "ABCD2T_1.bmp", "abcd1.bmp"}));
    // The summary names each refused file with its reason, last file first.
    std::string skipped;
    for (auto n = std::rbegin(names); n != std::rend(names); ++n) {
        // An empty refusal starts with the terminating zero, so accepted names add nothing here.
        if (*n->Refusal) {
            skipped += std::string("\nSkipped ") + n->File + ": " + n->Refusal;
        }
    }
    const std::string text = summary.Text();
    EXPECT_EQ(text.substr(0, 23), "Imported 3 of 13 files.");
    // Searched as one string, so the ten refusals must follow each other without a gap and in this
    // order, with the same wording as the direct call gave.
    EXPECT_NE(text.find(skipped), std::string::npos) << text;
    for (const ImportSkip& skip : summary.Skipped) {
        // A bad name is not a clash with a texture already there, and the summary must keep the
        // two apart.
        EXPECT_FALSE(skip.NameClash) << skip.File;
    }
    // No skin comes of a refused name.
    std::vector<std::string> skins;
    for (const auto& skin : project->Root().Children()) {
        skins.push_back(skin->Caption());
    }
    // ABCD2T_1.bmp and abcd1.bmp land in one skin, because the code is taken in lower case.
    EXPECT_EQ(skins, (std::vector<std::string>{"ab12 (ab12)", "abcd (abcd)"}));
}

} // namespace
} // namespace pellisca
