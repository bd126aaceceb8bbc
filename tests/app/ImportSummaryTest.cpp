/*
 * Textures are imported into a new project through the window's menu, and the tests read what the
 * user is told about it. The files to import are queued in files.FileLists before the menu item is
 * triggered, and the messages shown are collected in prompt.Log. The file name decides the place:
 * the letters in front name the skin, the digit picks the section, and what follows gives the team
 * or a name such as john.
 */
#include "ProjectWindowFixture.h"
#include "fixtures/ProjectBuilder.h"

#include <QAction>

namespace pellisca::test {
namespace {

// A second "<Blue Team>" of one section is refused where it is added, with
// the compile's words, and nothing is added.
TEST_F(ProjectWindowTest, ASecondTextureWithTheSameTeamIsRefusedByTheDialogAndTheImport) {
    Start();
    NewProject("tsolSkinsRed.plk");
    files.FileLists.push_back({QString::fromStdString(Texture("abcd1t_1.bmp").string())});
    window->mnu_Importtexture->trigger();
    ProjectNode* body = Node({"abcd (abcd)", "Body"});
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->Children().size(), 1u);
    window->CurrentProject()->Modified = false;

    // Emptied so that the entries read below can only come from the step that follows.
    prompt.Log.clear();
    AddTexture(*body, Texture("other.bmp", 2), "<Blue Team>");
    EXPECT_EQ(body->Children().size(), 1u);
    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_EQ(prompt.Log.back().Kind, "error");
    EXPECT_NE(prompt.Log.back().Text.find("both get the package name"), std::string::npos)
        << prompt.Log.back().Text;

    prompt.Log.clear();
    // The same file name in another folder yields the same section and team, though it is a
    // different file on disk.
    const std::filesystem::path again = home.Path() / "again" / "abcd1t_1.bmp";
    std::filesystem::create_directories(again.parent_path());
    std::filesystem::copy_file(Texture("abcd1t_1.bmp", 3), again);
    files.FileLists.push_back({QString::fromStdString(again.string())});
    window->mnu_Importtexture->trigger();
    EXPECT_EQ(body->Children().size(), 1u);
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "Import");
    EXPECT_EQ(prompt.Log[0].Kind, "warning");
    EXPECT_NE(prompt.Log[0].Text.find("Imported 0 of 1 file."), std::string::npos);
    EXPECT_NE(prompt.Log[0].Text.find("Skipped abcd1t_1.bmp: The textures abcd (abcd).Body."),
              std::string::npos)
        << prompt.Log[0].Text;
}

// Of the three files abcd1 goes to Body and abcd2john to Head, while abcd5 is skipped, which gives
// the count 2 of 3.
TEST_F(ProjectWindowTest, ImportSummarySaysWhatWentWhereAndWhatTheCompileResizes) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // Body is 256x256: a larger image is resized at compile.
    const std::filesystem::path large = home.Path() / "art" / "abcd1.bmp";
    WriteTextureBmp(large, 512, 256);
    files.FileLists.push_back({QString::fromStdString(large.string()),
                               QString::fromStdString(Texture("abcd2john.bmp").string()),
                               QString::fromStdString(Texture("abcd5.bmp").string())});
    window->mnu_Importtexture->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    const std::string& text = prompt.Log[0].Text;
    EXPECT_EQ(prompt.Log[0].Caption, "Import");
    // A leading line break ties a text to the start of a summary line. Each text is searched for
    // separately, so their order is not checked.
    for (const char* line :
         {"Imported 2 of 3 files.", "\nabcd1.bmp -> abcd (abcd).Body.< Default > ()",
          "\nabcd2john.bmp -> abcd (abcd).Head.< Default >john (john)",
          "\nSkipped abcd5.bmp: the model has no section 5",
          "\nabcd1.bmp (512x256) is larger than the section Body (256x256): it "
          "will be resized at compile."}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
    }
}

} // namespace
} // namespace pellisca::test
