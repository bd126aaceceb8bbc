/*
 * Tests the page that the main window shows while no project is open and that gives way to the
 * preview once one is. What the page offers depends on the home folder: the stored list of recent
 * projects and the sample project, which the tests put in place before Start. The page's buttons
 * are then clicked, and the outcome is read from the session, the file requests or the prompt log.
 */
#include "app/StartPage.h"

#include "ProjectWindowFixture.h"
#include "app/SelectModelDialog.h"
#include "platform/Settings.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>

namespace pellisca::test {
namespace {

class StartPageTest : public ProjectWindowTest {
protected:
    app::StartPage& Page() { return *window->StartPanel; }
    // isVisibleTo ignores whether the window itself is on the screen, so this also works in tests
    // that do not call show().
    bool PageShown() { return Page().isVisibleTo(window.get()); }

    // A saved project with one skin; the window is closed afterwards, so
    // the recent-projects list holds it.
    std::filesystem::path SavedProject(const std::string& name) {
        Start();
        NewProject(name);
        AddSkin("Red", "reds");
        window->mnu_SaveProject->trigger();
        window.reset();
        return home / name;
    }
};

TEST_F(StartPageTest, ShownWithTheFirstStepsUntilAProjectIsOpen) {
    // The list is stored oldest first: Item_1 is the newer project and must come out as
    // RecentButtons[0]. The test creates neither project file, yet both must be listed.
    home.Write("pellisca.ini", "[MRU]\r\nItem_0=/p/older.plk\r\nItem_1=/p/newer & more.plk\r\n");
    home.Write("samples/SampleSkinsDemo.plk", "[General]\r\n");
    Start();
    window->show();

    EXPECT_TRUE(PageShown());
    EXPECT_FALSE(window->PanelPreview->isVisibleTo(window.get()));
    for (QPushButton* button : {Page().btn_OpenSample, Page().btn_NewProject,
                                Page().btn_OpenProject, Page().btn_MakeAllModels}) {
        EXPECT_TRUE(button->isVisibleTo(window.get())) << button->objectName().toStdString();
    }
    // Newest first; "&" is no mnemonic.
    ASSERT_EQ(Page().RecentButtons.size(), 2u);
    EXPECT_EQ(Page().RecentButtons[0]->toolTip(), "/p/newer & more.plk");
    // In a button's text Qt takes a single "&" as the mark of a shortcut key, so the name has it
    // doubled; the tool tip shows the plain path.
    EXPECT_TRUE(Page().RecentButtons[0]->text().contains("newer && more.plk"));
    EXPECT_EQ(Page().RecentButtons[1]->toolTip(), "/p/older.plk");

    // "New Project..." of the page runs File > "New Project...".
    dialogs.Steps.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<app::Tfrm_selectmodel&>(dialog);
        select.lista_modelos->setCurrentItem(select.lista_modelos->topLevelItem(0));
        return Click(dialog, "btnOk");
    });
    files.Files.push_back(QString::fromStdString((home / "tsolSkinsNew.plk").string()));
    Page().btn_NewProject->click();
    ASSERT_NE(window->Session().CurrentProject(), nullptr);
    EXPECT_FALSE(PageShown());
    EXPECT_TRUE(window->PanelPreview->isVisibleTo(window.get()));
    EXPECT_TRUE(window->PanelPreviewTools->isVisibleTo(window.get()));
}

TEST_F(StartPageTest, NoSampleButtonWithoutTheSampleAndNoRecentHeadingWithoutRecentProjects) {
    // The home folder holds just the model and its mesh here, with neither a sample nor stored
    // recent projects.
    Start();
    EXPECT_TRUE(Page().btn_OpenSample->isHidden());
    EXPECT_TRUE(Page().RecentButtons.empty());
    EXPECT_TRUE(Page().LabelRecent->isHidden());
}

TEST_F(StartPageTest, SampleAndRecentButtonsOpenTheirProjects) {
    const std::filesystem::path saved = SavedProject("tsolSkinsRed.plk");
    const std::filesystem::path sample = home / "samples" / "SampleSkinsDemo.plk";
    std::filesystem::create_directories(sample.parent_path());
    // The sample is a copy of the saved project, so both cases find the same skin and File() tells
    // which one was opened.
    std::filesystem::copy_file(saved, sample);

    struct Case {
        const char* Name;
        std::function<QPushButton*(app::StartPage&)> Button;
        std::filesystem::path Opened;
    };
    for (const Case& each :
         {Case{"sample", [](app::StartPage& page) { return page.btn_OpenSample; }, sample},
          Case{"recent", [](app::StartPage& page) { return page.RecentButtons.at(0); }, saved}}) {
        SCOPED_TRACE(each.Name);
        Start();
        // This also holds in the second case, after the first has opened the sample: the sample
        // must not join the recent list, so RecentButtons.at(0) is still the saved project.
        ASSERT_EQ(Page().RecentButtons.size(), 1u);
        each.Button(Page())->click();
        ASSERT_NE(window->Session().CurrentProject(), nullptr);
        EXPECT_EQ(window->Session().CurrentProject()->File(), each.Opened);
        EXPECT_NE(Node({"Red (reds)"}), nullptr);
        EXPECT_FALSE(Page().isVisibleTo(window.get()));
        window.reset();
    }
}

TEST_F(StartPageTest, OpenProjectAsksForTheFileAndMakeModelsRunsItsCommand) {
    Start();
    Page().btn_OpenProject->click(); // the file dialog is cancelled
    ASSERT_EQ(files.Log.size(), 1u);
    EXPECT_EQ(files.Log[0].Kind, "open");
    EXPECT_EQ(files.Log[0].Request.Title, "Opening Pellisca Project");
    EXPECT_EQ(window->Session().CurrentProject(), nullptr);

    // A game folder whose System folder went away since it was chosen.
    std::filesystem::create_directories(home / "NoGame" / "System");
    std::filesystem::create_directories(home / "NoGame" / "Textures");
    // Both subfolders exist at this point, so that the game folder is accepted; System is removed
    // only afterwards, and the command has to notice that when it runs.
    ASSERT_TRUE(window->SetGameFolder(home / "NoGame"));
    std::filesystem::remove_all(home / "NoGame" / "System");
    Page().btn_MakeAllModels->click();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_NE(prompt.Log[0].Text.find("System folder was not found"), std::string::npos)
        << prompt.Log[0].Text;
}

} // namespace
} // namespace pellisca::test
