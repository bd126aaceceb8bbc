/*
 * Runs the project commands of the main window from menu action to result: new, load, save, save
 * as, recent projects and close. Answers for the model dialog, the file dialogs and the questions
 * are queued in the fixture before a command is triggered, because the command consumes them while
 * it runs. Afterwards the tests compare the session, the tree captions, the window title and the
 * files on disk. An empty queue stands for a cancelled dialog, and the logs show which dialogs and
 * messages appeared and in what order.
 */
#include "ProjectWindowFixture.h"
#include "app/AppInfo.h"
#include "app/ProjectTreeModel.h"
#include "app/SelectModelDialog.h"
#include "app/TextureTreeView.h"
#include "fixtures/ProjectBuilder.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

namespace pellisca::test {
namespace {

// Returns the object names of the enabled commands out of eight that work on an open project. A
// size of 8 therefore means that the whole group is enabled, and an empty result that the whole
// group is disabled.
std::vector<std::string> EnabledProjectCommands(const app::Tmain_unificada& window) {
    std::vector<std::string> names;
    for (QAction* item :
         {window.mnu_SaveProject, window.mnu_SaveAs, window.mnu_Importtexture,
          window.mnu_Exporttemplatetextures, window.mnu_RefreshTextures, window.mnu_CreateUTXINT,
          window.mnu_CompileProjecttoUTXINTandInstallinUT, window.mnu_CompileandCreateUMODfile}) {
        if (item->isEnabled()) {
            names.push_back(item->objectName().toStdString());
        }
    }
    return names;
}

TEST_F(ProjectWindowTest, NewProjectAsksForModelAndFileAndOpensItUnsaved) {
    Start();
    NewProject("tsolSkinsRed.plk");

    ASSERT_EQ(dialogs.Seen.size(), 1u);
    EXPECT_EQ(dialogs.Seen[0], "Select Model");
    ASSERT_EQ(files.Log.size(), 1u);
    // This refers into the log, so it stays valid only while no further file dialog is recorded.
    const app::FileDialogRequest& request = files.Log[0].Request;
    EXPECT_EQ(files.Log[0].Kind, "save");
    EXPECT_EQ(request.Title, "Creating Pellisca Project (prefix must be \"tsolSkins\")");
    EXPECT_EQ(request.ProposedName, "tsolSkins");
    EXPECT_EQ(request.Filter, "Pellisca Projects (*.plk)");
    EXPECT_EQ(request.DefaultSuffix, "plk");
    EXPECT_EQ(request.Folder.toStdString(), home.Path().string());

    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Pellisca v2.5 beta 6 - (Test Soldier) tsolSkinsRed.plk");
    EXPECT_EQ(Captions(), std::vector<std::string>{"tsolSkinsRed (tsol)"});
    // A new project counts as unmodified although its file does not exist yet, as the check
    // further down shows. Modified() being false is thus no proof that anything was written.
    EXPECT_FALSE(window->Session().Modified());
    EXPECT_EQ(window->Session().ProjectFile(), (home / "tsolSkinsRed.plk").string());
    EXPECT_EQ(window->Session().CurrentModel().Prefix, "tsol");
    EXPECT_EQ(EnabledProjectCommands(*window).size(), 8u);
    EXPECT_TRUE(window->PageControl->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(home / "tsolSkinsRed.plk"));
    EXPECT_EQ(window->TreeModel->rowCount(), 1);
}

TEST_F(ProjectWindowTest, NewProjectRefusesFileNamesAgainstThePrefix) {
    // The first name is exactly the prefix with nothing after it, and the second starts with
    // another prefix. Each has its own message.
    const std::pair<const char*, const char*> cases[] = {
        {"tsolSkins.plk", "Filename needs something more after the prefix. Will not create."},
        {"xyzSkins1.plk",
         "Filename prefix is incorrect: the name must begin with \"tsolSkins\". Will not create."},
    };
    for (const auto& [name, message] : cases) {
        Start();
        // Cleared after Start(), so that the single entry expected below can come only from
        // NewProject.
        prompt.Log.clear();
        NewProject(name);
        EXPECT_EQ(window->Session().CurrentProject(), nullptr) << name;
        ASSERT_EQ(prompt.Log.size(), 1u) << name;
        EXPECT_EQ(prompt.Log[0].Caption, "Creating");
        EXPECT_EQ(prompt.Log[0].Kind, "error");
        EXPECT_EQ(prompt.Log[0].Text, message);
        EXPECT_TRUE(EnabledProjectCommands(*window).empty());
        EXPECT_FALSE(window->PageControl->isEnabled());
    }
}

TEST_F(ProjectWindowTest, CancellingTheModelOrTheFileCreatesNothing) {
    Start();
    window->mnu_NewProject->trigger(); // no dialog step: the model list is cancelled
    EXPECT_TRUE(files.Log.empty());
    dialogs.Steps.push_back([](QDialog& dialog) {
        // Casting to a reference throws if another dialog opens, so the step cannot go on with the
        // wrong type.
        auto& select = dynamic_cast<app::Tfrm_selectmodel&>(dialog);
        EXPECT_FALSE(select.btnOk->isEnabled());
        select.lista_modelos->setCurrentItem(select.lista_modelos->topLevelItem(0));
        EXPECT_TRUE(select.btnOk->isEnabled());
        return Click(dialog, "btnOk");
    });
    window->mnu_NewProject->trigger(); // the save dialog is cancelled
    // The request is logged even though no file was queued and the dialog ended as cancelled.
    EXPECT_EQ(files.Log.size(), 1u);
    EXPECT_EQ(window->Session().CurrentProject(), nullptr);
    // The working model stays assigned.
    EXPECT_EQ(window->Session().CurrentModel().Prefix, "tsol");
}

TEST_F(ProjectWindowTest, SaveWritesTheTreeAndLoadBringsItBack) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "abxx");
    // The section names checked below are built from the skin's code, the number of the model
    // section and the texture's own name. Body is section 1 and Head is section 2, so John's face
    // on the head becomes "abxx#2#< Default >John (john)".
    AddTexture(*Node({"Red (abxx)", "Body"}), Texture("body.bmp"), "<Red Team>");
    AddTexture(*Node({"Red (abxx)", "Head"}), Texture("head.bmp"), "< Default >", "John");
    ASSERT_TRUE(window->Session().Modified());

    window->mnu_SaveProject->trigger();
    EXPECT_FALSE(window->Session().Modified());
    const std::filesystem::path file = home / "tsolSkinsRed.plk";
    const IniFile saved = IniFile::Load(file);
    EXPECT_EQ(saved.ReadString("General", "Model", ""), "tsol");
    EXPECT_EQ(saved.ReadString("Groups", "abxx", ""), "Red");
    EXPECT_TRUE(saved.HasSection("abxx#1#<Red Team> (t_0)"));
    EXPECT_TRUE(saved.HasSection("abxx#2#< Default >John (john)"));
    // Saving puts the project into "Recent Projects".
    ASSERT_EQ(window->mnu_RecentProjects->actions().size(), 1);
    EXPECT_EQ(window->mnu_RecentProjects->actions()[0]->data().toString().toStdString(),
              file.string());
    // Kept as the reference for the reloaded tree: both windows must show the same captions in the
    // same order.
    const std::vector<std::string> before = Captions();

    // A fresh window loads it through the open dialog.
    window.reset();
    Start();
    files.Log.clear();
    // Queued before the trigger, because the open dialog takes its answer while the command runs.
    files.Files.push_back(QString::fromStdString(file.string()));
    window->mnu_LoadProject->trigger();
    ASSERT_EQ(files.Log.size(), 1u);
    EXPECT_EQ(files.Log[0].Kind, "open");
    EXPECT_EQ(files.Log[0].Request.Title, "Opening Pellisca Project");
    EXPECT_EQ(files.Log[0].Request.Filter, "Pellisca Projects (*.plk)");
    EXPECT_EQ(files.Log[0].Request.DefaultSuffix, "plk");
    EXPECT_EQ(Captions(), before);
    EXPECT_FALSE(window->Session().Modified());
    EXPECT_EQ(window->windowTitle(), "Pellisca v2.5 beta 6 - (Test Soldier) tsolSkinsRed.plk");
    // Searched for rather than compared by position, as other wait texts may be recorded too.
    EXPECT_NE(std::find(prompt.WaitTexts.begin(), prompt.WaitTexts.end(),
                        "Loading project tsolSkinsRed.plk..."),
              prompt.WaitTexts.end());
    EXPECT_EQ(EnabledProjectCommands(*window).size(), 8u);
    // The whole tree is open.
    const QModelIndex body = window->TreeModel->IndexOf(Node({"Red (abxx)", "Body"}));
    EXPECT_TRUE(window->ArbolTexturas->isExpanded(body));
    // Loading does not add to the recent list; the list came from the settings.
    EXPECT_EQ(window->mnu_RecentProjects->actions().size(), 1);
}

TEST_F(ProjectWindowTest, RecentProjectsOpenTheirProject) {
    const std::filesystem::path file = home / "tsolSkinsOld.plk";
    ProjectBuilder builder;
    builder.Model = "tsol";
    builder.Group("good", "Goodie").WriteTo(file);
    // Has to be written before Start(), since the window fills its recent list from the settings
    // when it starts.
    home.Write("pellisca.ini", "[MRU]\r\nItem_0=" + file.string() + "\r\n");
    Start();
    window->mnu_RecentProjects->actions()[0]->trigger();
    // Captions are indented by two spaces for each level. The builder was given just a group, yet
    // Body and Head appear below it, so these come from the model and not from the project file.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"tsolSkinsOld (tsol)", "  Goodie (good)",
                                                    "    Body", "    Head"}));
}

TEST_F(ProjectWindowTest, SaveAsTakesTheNewNameAndShowsItWithoutThePrefix) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Blue", "blue");
    files.Files.push_back(QString::fromStdString((home / "tsolSkinsOther.plk").string()));
    window->mnu_SaveAs->trigger();
    // Entry 0 is the dialog of NewProject, which makes entry 1 the one of Save As.
    ASSERT_EQ(files.Log.size(), 2u);
    EXPECT_EQ(files.Log[1].Request.Title, "Saving Pellisca Project (prefix must be \"tsolSkins\")");
    EXPECT_EQ(files.Log[1].Request.ProposedName, "tsolSkins");
    EXPECT_TRUE(std::filesystem::exists(home / "tsolSkinsOther.plk"));
    EXPECT_FALSE(window->Session().Modified());
    // After Save As the root caption lacks the " (tsol)" that a newly created project shows.
    EXPECT_EQ(Captions()[0], "tsolSkinsOther");
    EXPECT_EQ(window->windowTitle(), "Pellisca v2.5 beta 6 - (Test Soldier) tsolSkinsOther.plk");
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(ProjectWindowTest, AnUnsavedProjectIsOfferedForSavingBeforeItIsReplaced) {
    Start();
    NewProject("tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    // Answers Yes to the question that the second NewProject raises because of the added skin.
    prompt.Answers = {true};
    NewProject("tsolSkinsBlue.plk");
    ASSERT_FALSE(prompt.Log.empty());
    EXPECT_EQ(prompt.Log[0].Kind, "ask");
    EXPECT_EQ(prompt.Log[0].Caption, "Save Project");
    EXPECT_EQ(prompt.Log[0].Text, "Save the project?");
    EXPECT_TRUE(std::filesystem::exists(home / "tsolSkinsRed.plk"));
    EXPECT_EQ(Captions()[0], "tsolSkinsBlue (tsol)");

    // Closing asks too; No closes without saving.
    AddSkin("Gold", "gold");
    prompt.Log.clear();
    prompt.Answers = {false};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Text, "Save the project?");
    // The absent file proves that No closed the window without writing.
    EXPECT_FALSE(std::filesystem::exists(home / "tsolSkinsBlue.plk"));
}

TEST_F(ProjectWindowTest, AFailedSaveIsReportedAndKeepsTheWindowGoing) {
    Start();
    // Creating a project does not touch the disk, so the missing folder causes no trouble until
    // the first save.
    NewProject("missing-folder/tsolSkinsRed.plk");
    AddSkin("Red", "reds");
    prompt.Log.clear();
    window->mnu_SaveProject->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_TRUE(window->Session().Modified());

    // Closing after a failed save keeps the window so that nothing is lost.
    prompt.Log.clear();
    prompt.Answers = {true};
    EXPECT_FALSE(window->close());
    // Two entries: the question answered with Yes, then the error of the save that failed. The
    // refused close keeps the project in memory.
    EXPECT_EQ(prompt.Log.size(), 2u);
    // The project can still be saved elsewhere.
    files.Files.push_back(QString::fromStdString((home / "tsolSkinsRed.plk").string()));
    window->mnu_SaveAs->trigger();
    EXPECT_TRUE(std::filesystem::exists(home / "tsolSkinsRed.plk"));
    EXPECT_FALSE(window->Session().Modified());
}

TEST_F(ProjectWindowTest, AVanishedOrForeignProjectFileLeavesTheOpenProject) {
    Start();
    // No skin is added, so the project is unmodified and loading asks nothing first. The one log
    // entry expected below is then the error itself.
    NewProject("tsolSkinsRed.plk");
    prompt.Log.clear();
    window->LoadProject((home / "gone.plk").string());
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_NE(prompt.Log[0].Text.find("gone.plk"), std::string::npos);

    ProjectBuilder builder;
    // No model with this prefix is installed, so the file is readable but its project cannot be
    // opened.
    builder.Model = "zzz";
    const std::filesystem::path foreign = builder.WriteTo(home / "zzzSkinsA.plk");
    prompt.Log.clear();
    window->LoadProject(foreign.string());
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_EQ(prompt.Log[0].Text, "The model data of the project is not installed!");
    EXPECT_EQ(Captions()[0], "tsolSkinsRed (tsol)");
    EXPECT_EQ(window->windowTitle(), "Pellisca v2.5 beta 6 - (Test Soldier) tsolSkinsRed.plk");
}

TEST_F(ProjectWindowTest, ShortcutsOfTheFileCommands) {
    Start();
    EXPECT_EQ(window->mnu_NewProject->shortcut(), QKeySequence(QKeySequence::New));
    EXPECT_EQ(window->mnu_LoadProject->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(window->mnu_SaveProject->shortcut(), QKeySequence(QKeySequence::Save));
    // The standard key depends on the platform, so the literal sequence is checked as well.
    EXPECT_EQ(window->mnu_SaveProject->shortcut(), QKeySequence("Ctrl+S"));
}

} // namespace
} // namespace pellisca::test
