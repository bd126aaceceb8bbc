/*
 * Checks the main window's keyboard commands and the team and face proposed by the Add Texture
 * dialog. The tests compare the shortcut each action carries, or trigger the actions directly
 * without sending key presses. The node chosen with SelectNode decides what the tree actions work
 * on, and the recorded prompts and dialog titles show what was asked.
 */
#include "ProjectWindowFixture.h"
#include "app/NewTextureDialog.h"
#include "platform/Paths.h"
#include "project/TextureNaming.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>

namespace pellisca::test {
namespace {

using ShortcutsTest = ProjectWindowTest;

TEST_F(ShortcutsTest, TheCommandsHaveTheirKeys) {
    Start();
    struct Case {
        QAction* Item;
        QKeySequence Key;
    };
    for (const Case& each : {
             Case{window->mnu_Exit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
             Case{window->mnu_HelpContents, QKeySequence(Qt::Key_F1)},
             Case{window->mnu_SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
             Case{window->mnu_CreateUTXINT, QKeySequence(Qt::Key_F9)},
             Case{window->mnu_CompileProjecttoUTXINTandInstallinUT,
                  QKeySequence(Qt::CTRL | Qt::Key_F9)},
             Case{window->mnu_CompileandCreateUMODfile, QKeySequence(Qt::SHIFT | Qt::Key_F9)},
             Case{window->tree_EditSelected, QKeySequence(Qt::Key_F2)},
             Case{window->tree_DeleteSelected, QKeySequence(Qt::Key_Delete)},
         }) {
        SCOPED_TRACE(each.Item->objectName().toStdString());
        EXPECT_EQ(each.Item->shortcut(), each.Key);
    }
    // The tree's keys act only while the tree has the focus.
    EXPECT_EQ(window->tree_DeleteSelected->shortcutContext(), Qt::WidgetShortcut);
}

TEST_F(ShortcutsTest, DeleteRemovesTheSelectedSkinOrTextureOnlyAfterYes) {
    struct Case {
        const char* Name;
        std::vector<std::string> Path;
        const char* Question;
    };
    for (const Case& each :
         {Case{"texture", {"Red (reds)", "Head", "< Default >John (john)"}, "Delete the texture"},
          Case{"skin", {"Red (reds)"}, "Delete the skin \"Red (reds)\" with all its textures?"}}) {
        SCOPED_TRACE(each.Name);
        OpenRedSkinProject();
        ProjectNode* node = Node(each.Path);
        ASSERT_NE(node, nullptr);
        window->SelectNode(node);

        // The No round comes first: the question must appear once and the node must survive, which
        // leaves it in place for the Yes round.
        prompt.Answers = {false};
        window->tree_DeleteSelected->trigger();
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "ask");
        EXPECT_NE(prompt.Log[0].Text.find(each.Question), std::string::npos) << prompt.Log[0].Text;
        EXPECT_NE(Node(each.Path), nullptr);

        // Saved first so that the Modified() check below speaks for the deletion and not for the
        // skin and textures added by the set-up.
        window->mnu_SaveProject->trigger();
        prompt.Answers = {true};
        window->tree_DeleteSelected->trigger();
        EXPECT_EQ(Node(each.Path), nullptr);
        EXPECT_TRUE(window->Session().Modified());
        // The next case builds its project anew in another window, as this one has lost a node.
        window.reset();
        prompt.Log.clear();
    }
}

TEST_F(ShortcutsTest, F2EditsTheSelectedSkinOrTexture) {
    OpenRedSkinProject();
    struct Case {
        std::vector<std::string> Path;
        const char* Dialog; // nullptr: no dialog
    };
    // A skin opens the dialog titled "New Skin", while a section such as "Body" has nothing to
    // edit and must open none.
    for (const Case& each :
         {Case{{"Red (reds)", "Head", "< Default >John (john)"}, "Edit Texture"},
          Case{{"Red (reds)"}, "New Skin"}, Case{{"Red (reds)", "Body"}, nullptr}}) {
        SCOPED_TRACE(each.Path.back());
        ProjectNode* node = Node(each.Path);
        ASSERT_NE(node, nullptr);
        window->SelectNode(node);
        // Cleared per case, as building the project and the earlier cases leave their titles in
        // Seen.
        dialogs.Seen.clear();
        window->tree_EditSelected->trigger(); // the dialog is cancelled
        if (each.Dialog) {
            ASSERT_EQ(dialogs.Seen.size(), 1u);
            EXPECT_EQ(dialogs.Seen[0].toStdString(), each.Dialog);
        } else {
            EXPECT_TRUE(dialogs.Seen.empty());
        }
    }
}

TEST_F(ShortcutsTest, AMissingManualIsNamedWithItsPath) {
    Start();
    // The temporary home folder holds no docs folder, so the manual is missing and the warning
    // must carry the full path that was tried.
    window->mnu_HelpContents->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "warning");
    const std::string manual = (HomeFolder::Get() / "docs" / "index.html").string();
    EXPECT_NE(prompt.Log[0].Text.find(manual), std::string::npos) << prompt.Log[0].Text;
}

TEST_F(ShortcutsTest, AddTextureProposesTeamAndFaceFromAnImportName) {
    OpenRedSkinProject();
    struct Case {
        std::vector<std::string> Section;
        const char* File;
        std::string Team; // the dialog's team after the file was chosen
        std::string Face;
    };
    const std::string defaultLabel = "< Default >";
    // The name reads as skin code, section number, then team or face. "reds1t_1.bmp" on Body gives
    // skin reds, section 1 and the blue team; "REDS2Mike.bmp" on Head matches despite its case and
    // proposes the face in lower case, "mike". When the skin code or section number does not fit
    // the chosen node, the defaults stay.
    for (const Case& each : {
             Case{{"Red (reds)", "Body"}, "reds1t_1.bmp", LabelOfTeam(TextureTeam::Blue), ""},
             Case{{"Red (reds)", "Head"}, "REDS2Mike.bmp", defaultLabel, "mike"},
             Case{{"Red (reds)", "Head"}, "reds1mike.bmp", defaultLabel, ""}, // another section
             Case{{"Red (reds)", "Head"}, "blue2mike.bmp", defaultLabel, ""}, // another skin
             Case{{"Red (reds)", "Head"}, "picture.bmp", defaultLabel, ""},
         }) {
        SCOPED_TRACE(each.File);
        // A value that no case expects, so a dialog that did not run fails the comparison below.
        std::string team = "?";
        std::string face = "?";
        // Only the path is queued; the test writes no such bitmap, so the proposal has to come
        // from the name alone.
        files.Files.push_back(QString::fromStdString((home / "art" / each.File).string()));
        dialogs.Steps.push_back([&](QDialog& dialog) {
            auto& texture = dynamic_cast<app::Tfrm_newtexture&>(dialog);
            EXPECT_EQ(texture.btnOk->text(), "OK");
            texture.bitmap_select->click();
            team = texture.insert_team->currentText().toStdString();
            face = texture.insert_face->currentText().toStdString();
            // Rejected adds no texture, so the next case starts from the same project.
            return static_cast<int>(QDialog::Rejected);
        });
        RunPopup(Node(each.Section), window->popuparbol_AddTexture);
        EXPECT_EQ(team, each.Team);
        EXPECT_EQ(face, each.Face);
    }
}

} // namespace
} // namespace pellisca::test
