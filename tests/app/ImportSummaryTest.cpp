/*
 * Drives the texture import command and the add-texture dialog of the project window, then checks
 * the tree, the texture data and the messages they leave. Input is queued before the command runs:
 * file lists go into files.FileLists and, where a question is expected, an answer into
 * prompt.Answers; what the person would have seen is read from prompt.Log afterwards. The first
 * test takes one texture through refusal, No and Yes, so each step starts from the state the step
 * before left, and the log is cleared in between to keep its indexes and sizes about one step.
 */
#include "ProjectWindowFixture.h"
#include "fixtures/ProjectBuilder.h"

#include <QAction>

namespace pellisca::test {
namespace {

// A second "<Blue Team>" of one section is refused where it is added, with
// the compile's words, and nothing is added; imported again, the file
// replaces the texture's image after one question.
TEST_F(ProjectWindowTest, ASecondTextureWithTheSameTeamIsRefusedByTheDialogAndReplacedByTheImport) {
    Start();
    NewProject("tsolSkinsRed.plk");
    files.FileLists.push_back({QString::fromStdString(Texture("abcd1t_1.bmp").string())});
    window->mnu_Importtexture->trigger();
    // The file name decides the place: in abcd1t_1.bmp, abcd gives the skin, 1 the section Body,
    // and t_1 the identifier shown as <Blue Team>.
    ProjectNode* body = Node({"abcd (abcd)", "Body"});
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->Children().size(), 1u);
    // The import above is itself a change, so the flag is reset by hand; otherwise the later check
    // that nothing changed could not hold.
    window->Session().CurrentProject()->Modified = false;

    prompt.Log.clear();
    AddTexture(*body, Texture("other.bmp", 2), "<Blue Team>");
    EXPECT_EQ(body->Children().size(), 1u);
    // Stops the test here if no message came, because back() on an empty log is undefined.
    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_EQ(prompt.Log.back().Kind, "error");
    EXPECT_NE(prompt.Log.back().Text.find("both get the package name"), std::string::npos)
        << prompt.Log.back().Text;

    // The same name again is the same texture: one question for the whole
    // import lists it; No keeps its image and says how to replace it.
    prompt.Log.clear();
    // The same file name in another folder leads to the same texture, while the different path
    // lets Filename tell the old image from the new one.
    const std::filesystem::path again = home.Path() / "again" / "abcd1t_1.bmp";
    std::filesystem::create_directories(again.parent_path());
    std::filesystem::copy_file(Texture("abcd1t_1.bmp", 3), again);
    const std::filesystem::path before = body->Children()[0]->Texture().Filename;
    // Taken by value before the import, so a replacement would show in the revision as well as in
    // the path.
    const auto revision = body->Children()[0]->Texture().BitmapRevision();
    prompt.Answers = {false};
    files.FileLists.push_back({QString::fromStdString(again.string())});
    window->mnu_Importtexture->trigger();
    EXPECT_EQ(body->Children().size(), 1u);
    ASSERT_EQ(prompt.Log.size(), 2u);
    EXPECT_EQ(prompt.Log[0].Kind, "ask");
    EXPECT_EQ(prompt.Log[0].Text, "These textures exist already:\nabcd (abcd).Body.<Blue Team> "
                                  "(t_1)\nReplace their images with the imported files?");
    EXPECT_EQ(prompt.Log[1].Caption, "Import");
    EXPECT_EQ(prompt.Log[1].Kind, "warning");
    EXPECT_NE(prompt.Log[1].Text.find("Imported 0 of 1 file."), std::string::npos);
    EXPECT_NE(prompt.Log[1].Text.find("Skipped abcd1t_1.bmp: abcd (abcd).Body already has "
                                      "<Blue Team> (t_1): import --replace replaces its image"),
              std::string::npos)
        << prompt.Log[1].Text;
    EXPECT_EQ(body->Children()[0]->Texture().Filename, before);
    EXPECT_EQ(body->Children()[0]->Texture().BitmapRevision(), revision);
    EXPECT_FALSE(window->Session().CurrentProject()->Modified) << "nothing changed";

    // Yes gives the texture the file's image; it stays where it was.
    prompt.Log.clear();
    prompt.Answers = {true};
    files.FileLists.push_back({QString::fromStdString(again.string())});
    window->mnu_Importtexture->trigger();
    ASSERT_EQ(body->Children().size(), 1u);
    EXPECT_EQ(body->Children()[0]->Texture().Filename, again);
    EXPECT_EQ(body->Children()[0]->Texture().Identifier, "t_1");
    // The comparison still uses the revision from before the No, which left it unchanged.
    EXPECT_NE(body->Children()[0]->Texture().BitmapRevision(), revision);
    ASSERT_EQ(prompt.Log.size(), 2u);
    EXPECT_NE(prompt.Log[1].Text.find("abcd1t_1.bmp -> abcd (abcd).Body.<Blue Team> (t_1) "
                                      "(image replaced)"),
              std::string::npos)
        << prompt.Log[1].Text;
    EXPECT_TRUE(window->Session().CurrentProject()->Modified);
}

TEST_F(ProjectWindowTest, ImportSummarySaysWhatWentWhereAndWhatTheCompileResizes) {
    Start();
    NewProject("tsolSkinsRed.plk");
    // Body is 256x256: a larger image is resized at compile.
    const std::filesystem::path large = home.Path() / "art" / "abcd1.bmp";
    WriteTextureBmp(large, 512, 256);
    // One file for each outcome: section 1 is Body, section 2 is Head with john as the rest of the
    // name, and section 5 does not exist, which gives 2 of 3.
    files.FileLists.push_back({QString::fromStdString(large.string()),
                               QString::fromStdString(Texture("abcd2john.bmp").string()),
                               QString::fromStdString(Texture("abcd5.bmp").string())});
    window->mnu_Importtexture->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    const std::string& text = prompt.Log[0].Text;
    EXPECT_EQ(prompt.Log[0].Caption, "Import");
    // Each piece is searched for on its own, so their order is not checked; the leading line break
    // demands that the piece starts a line.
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
