/*
 * Starts the main window on a temporary home folder with one model and checks its menus, settings,
 * recent projects, model buttons, help and start-up errors. The home folder is set before a window
 * exists, because the window takes its settings and its model catalog from there while it is
 * built. Tests therefore write settings first, then start the window, act on it and read the
 * settings back from disk. Where a restart is tested, the earlier window is closed or destroyed
 * before the next one starts. The windows of a test share one recording prompt, so its log has to
 * be cleared between steps that count messages.
 */
#include "app/MainWindow.h"

#include "AppTestSupport.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace pellisca::test {
namespace {

using app::Tmain_unificada;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is made, so this comes ahead of
        // everything else.
        TestApplication();
        HomeFolder::Set(home.Path());
        // The only model by default, which is why tests expect a catalog of one entry named Test
        // Soldier.
        home.Write("CustomModels/TestSoldier.plke", TestModelText("Test Soldier", "tsol"));
    }

    // The window receives the address of the fixture's prompt, so it must not outlive the fixture.
    // False is the ordinary start; the test of the update switch passes true.
    std::unique_ptr<Tmain_unificada> Start() {
        return std::make_unique<Tmain_unificada>(false, &prompt);
    }

    // Call it before Start, since a window that is already open has read its settings.
    void WriteSettings(const std::string& text) const { home.Write("pellisca.ini", text); }
    // Loads the file again at every call, so it shows what has been written so far; an object from
    // an earlier call does not follow later changes.
    IniFile ReadSettings() const { return IniFile::Load(home / "pellisca.ini"); }

    TempDir home;
    RecordingPrompt prompt;
};

// One row of expected values for a menu item. Name is the object name by which the item is found,
// not its visible text.
struct ItemState {
    const char* Name;
    const char* Caption;
    bool Enabled;
    bool Visible;
    bool Checkable;
    bool Checked;
};

TEST_F(MainWindowTest, MenuItemsStartWithTheirCaptionsAndStates) {
    // These are the states without a project, so saving, importing and compiling are disabled. The
    // table does not hold every item: mnu_NewFromPackage and mnu_SavePreviewImage appear only in
    // the test of the menu's order.
    const ItemState items[] = {
        {"mnu_NewProject", "New Project...", true, true, false, false},
        {"mnu_LoadProject", "Load Project...", true, true, false, false},
        {"mnu_SaveProject", "Save Project", false, true, false, false},
        {"mnu_SaveAs", "Save Project As...", false, true, false, false},
        {"mnu_LoadAnimations", "Load Animations", true, true, true, true},
        {"mnu_Expertmode", "Show Advanced Mode", true, true, true, false},
        // A hidden item is also disabled.
        {"mnu_ModelCompiler", "Model Compiler...", false, false, false, false},
        {"mnu_MakeAllModels", "Make models for the game's player classes...", true, true, false,
         false},
        {"mnu_GameFolder", "Game Folder...", true, true, false, false},
        {"mnu_Exit", "Exit", true, true, false, false},
        {"mnu_RefreshTextures", "Refresh Textures", false, true, false, false},
        {"mnu_Importtexture", "Import Textures...", false, true, false, false},
        {"mnu_Exporttemplatetextures", "Export template textures...", false, true, false, false},
        {"mnu_CreateUTXINT", "Compile Project to UTX/INT...", false, true, false, false},
        {"mnu_CompileProjecttoUTXINTandInstallinUT",
         "Compile Project to UTX/INT and Install in UT...", false, true, false, false},
        {"mnu_CompileandCreateUMODfile", "Compile Project and Create UMOD file...", false, true,
         false, false},
        {"mnu_HelpContents", "Contents...", true, true, false, false},
        {"mnu_OpenGLInformation", "OpenGL Information...", true, true, false, false},
        {"mnu_HelpAbout", "About...", true, true, false, false},
        {"mnu_Allowkeys", "Allow using above keys", true, true, true, false},
        {"mnu_IncrementsSmall", "Small", true, true, true, true},
        {"mnu_IncrementsMedium", "Medium", true, true, true, false},
        {"mnu_IncrementsBig", "Big", true, true, true, false},
        {"mnu_SavePosition", "Save", true, true, false, false},
    };
    auto window = Start();
    for (const ItemState& expected : items) {
        // Adds the item's name to each failure in this round, since the checks below share their
        // lines among all rows.
        SCOPED_TRACE(expected.Name);
        auto* item = window->findChild<QAction*>(expected.Name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), expected.Caption);
        EXPECT_EQ(item->isEnabled(), expected.Enabled);
        EXPECT_EQ(item->isVisible(), expected.Visible);
        EXPECT_EQ(item->isCheckable(), expected.Checkable);
        EXPECT_EQ(item->isChecked(), expected.Checked);
    }
    // A submenu is a QMenu and not a QAction. Its entry in the File menu is drawn from its
    // menuAction, so both must be disabled.
    auto* recent = window->findChild<QMenu*>("mnu_RecentProjects");
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->title(), "Recent Projects");
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_FALSE(recent->menuAction()->isEnabled());
    EXPECT_TRUE(recent->actions().isEmpty());
}

TEST_F(MainWindowTest, FileMenuKeepsTheOrderOfItsEntries) {
    auto window = Start();
    QStringList names;
    for (QAction* item : window->mnu_File->actions()) {
        // A separator is written as a dash. A submenu is named by its menu, because the action
        // that stands for it does not carry the menu's object name.
        names << (item->isSeparator() ? QString("-")
                  : item->menu()      ? item->menu()->objectName()
                                      : item->objectName());
    }
    EXPECT_EQ(
        names.join(' ').toStdString(),
        "mnu_NewProject mnu_NewFromPackage mnu_LoadProject mnu_RecentProjects mnu_SaveProject "
        "mnu_SaveAs "
        "mnu_SavePreviewImage - "
        "mnu_LoadAnimations mnu_Expertmode mnu_ModelCompiler mnu_MakeAllModels mnu_GameFolder - "
        "mnu_Exit");
}

TEST_F(MainWindowTest, WindowStartsWithCaptionCatalogAndDisabledProjectArea) {
    auto window = Start();
    // The text after the check is built only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    EXPECT_EQ(window->objectName(), "main_unificada");
    EXPECT_EQ(window->windowTitle(), "Pellisca v2.5 beta 6");
    EXPECT_FALSE(window->Session().Modified());
    ASSERT_EQ(window->Session().Models().size(), 1u);
    EXPECT_EQ(window->Session().Models()[0]->Name, "Test Soldier");

    auto* pages = window->findChild<QTabWidget*>("PageControl");
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->isEnabled());
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Skin Editor");
    EXPECT_EQ(pages->tabText(1), "Project Options");

    auto* preview = window->findChild<QWidget*>("PanelPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isEnabled());

    for (const char* name : {"btn_JumpToModelURL", "btn_JumpToModelSDK"}) {
        auto* button = window->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    EXPECT_EQ(window->findChild<QPushButton*>("btn_JumpToModelURL")->text(), "URL");
    EXPECT_EQ(window->findChild<QPushButton*>("btn_JumpToModelSDK")->text(), "SDK");
    auto* label = window->findChild<QLabel*>("LabelModelInfo");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().isEmpty());

    auto* positionButton = window->findChild<QPushButton*>("btn_defaultposition");
    ASSERT_NE(positionButton, nullptr);
    EXPECT_EQ(positionButton->text(), "Model Default\nPosition");
    // Asks isHidden because the window has not been shown: isVisible would be false for every
    // child widget and would prove nothing.
    EXPECT_TRUE(positionButton->isHidden());
    ASSERT_NE(positionButton->menu(), nullptr);
    EXPECT_EQ(positionButton->menu()->objectName(), "PopupDefaultPosition");

    auto* previewBar = window->findChild<QStatusBar*>("StatusBarPreview");
    ASSERT_NE(previewBar, nullptr);
    EXPECT_TRUE(previewBar->isHidden());
    // Stops before the panels are read by index if their number is not three.
    ASSERT_EQ(window->StatusBarPreviewPanels.size(), 3);
    EXPECT_EQ(window->StatusBarPreviewPanels[0]->text(), "Scale=(1.00 1.00 1.00)");
    EXPECT_EQ(window->StatusBarPreviewPanels[1]->text(), "Position=(0.0 0.0 0.0)");
    EXPECT_EQ(window->StatusBarPreviewPanels[2]->text(), "Rotation=(0 0 0)");

    auto* status = window->findChild<QStatusBar*>("StatusBar");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status, window->statusBar());
    EXPECT_EQ(status->findChildren<QLabel*>().size(), 1);
}

TEST_F(MainWindowTest, GameFolderComesFromTheSettingWithoutTrailingSeparator) {
    // The slash after UT is the point of the test: the paths UT/ and UT do not compare equal, so
    // it must have been removed.
    WriteSettings("[Configuration]\r\nUnrealTournamentDirectory=" + (home / "UT").string() +
                  "/\r\n");
    auto window = Start();
    EXPECT_EQ(window->GameDir(), home / "UT");
}

TEST_F(MainWindowTest, AdvancedModeShowsAndHidesItsControlsAndIsKept) {
    // Checks every place that shows the mode at once. The menu items can be asked for visibility,
    // but the button and the status bar are asked whether they are hidden, as the window is not on
    // screen.
    auto expectMode = [](Tmain_unificada& window, bool expected) {
        EXPECT_EQ(window.mnu_Expertmode->isChecked(), expected);
        EXPECT_EQ(window.mnu_ModelCompiler->isVisible(), expected);
        EXPECT_EQ(window.mnu_ModelCompiler->isEnabled(), expected);
        EXPECT_EQ(!window.btn_defaultposition->isHidden(), expected);
        EXPECT_EQ(!window.StatusBarPreview->isHidden(), expected);
    };
    auto window = Start();
    expectMode(*window, false);
    // From off, three toggles end at on, which is the state the next window must start with.
    for (bool expected : {true, false, true}) {
        window->mnu_Expertmode->trigger();
        expectMode(*window, expected);
        // The default given is the opposite of the expected value, so a key that was not written
        // makes the check fail instead of passing by chance.
        EXPECT_EQ(ReadSettings().ReadBool("Configuration", "AdvancedMode", !expected), expected);
    }
    window->close();
    // The next run starts in the mode the last one left.
    auto again = Start();
    expectMode(*again, true);
    // Switched off this time, so the third window shows that the off state is kept too and is not
    // just the value of a fresh start.
    again->mnu_Expertmode->trigger();
    again->close();
    expectMode(*Start(), false);
}

TEST_F(MainWindowTest, LoadAnimationsIsWrittenAtEveryToggle) {
    // The folder and the section Other have nothing to do with the toggle; they are there to show
    // that writing one setting keeps the rest.
    WriteSettings(
        "[Configuration]\r\nUnrealTournamentDirectory=/games/ut\r\n[Other]\r\nKey=kept\r\n");
    auto window = Start();
    window->mnu_LoadAnimations->trigger();
    // The mark is on when the setting is absent, so the first toggle writes 0 and the second
    // writes 1.
    EXPECT_EQ(ReadSettings().ReadString("Configuration", "LoadAnimations"), "0");
    window->mnu_LoadAnimations->trigger();
    const IniFile settings = ReadSettings();
    EXPECT_EQ(settings.ReadString("Configuration", "LoadAnimations"), "1");
    EXPECT_EQ(settings.ReadString("Configuration", "UnrealTournamentDirectory"), "/games/ut");
    EXPECT_EQ(settings.ReadString("Other", "Key"), "kept");
}

TEST_F(MainWindowTest, LoadAnimationsMarkComesFromTheSettings) {
    WriteSettings("[Configuration]\r\nLoadAnimations=0\r\n");
    EXPECT_FALSE(Start()->mnu_LoadAnimations->isChecked());
}

TEST_F(MainWindowTest, RecentProjectsAreRestoredInOrderAndSavedAtTheEnd) {
    WriteSettings("[MRU]\r\nItem_0=/p/first.plk\r\nItem_1=/p/second & more.plk\r\n"
                  "Item_2=/p/third.plk\r\n");
    // Declared outside the block so that it outlives the window whose hook writes to it.
    std::vector<std::string> loaded;
    {
        auto window = Start();
        window->LoadProjectHook = [&](const std::string& file) { loaded.push_back(file); };
        ASSERT_TRUE(window->mnu_RecentProjects->isEnabled());
        const QList<QAction*> items = window->mnu_RecentProjects->actions();
        ASSERT_EQ(items.size(), 3);
        // The path is read from the action's data. In the visible text Qt treats & as the mark of
        // a shortcut letter, so that text need not equal the path.
        EXPECT_EQ(items[0]->data().toString(), "/p/first.plk");
        EXPECT_EQ(items[1]->data().toString(), "/p/second & more.plk");
        EXPECT_EQ(items[2]->data().toString(), "/p/third.plk");
        items[1]->trigger();
        // A project opened again goes to the end of the list.
        window->AppSettings().Recent().Add("/p/first.plk");
        window->RefreshRecentProjects();
        ASSERT_EQ(window->mnu_RecentProjects->actions().size(), 3);
        EXPECT_EQ(window->mnu_RecentProjects->actions()[2]->data().toString(), "/p/first.plk");
        window->close();
    }
    // Only the triggered item was loaded; restoring the list and adding a file to it load nothing.
    EXPECT_EQ(loaded, std::vector<std::string>{"/p/second & more.plk"});
    const IniFile settings = ReadSettings();
    EXPECT_EQ(settings.ReadString("MRU", "Item_0"), "/p/second & more.plk");
    EXPECT_EQ(settings.ReadString("MRU", "Item_1"), "/p/third.plk");
    EXPECT_EQ(settings.ReadString("MRU", "Item_2"), "/p/first.plk");
    // A key that does not exist reads as empty, so the file added again was moved and did not
    // become a fourth entry.
    EXPECT_EQ(settings.ReadString("MRU", "Item_3"), "");
}

TEST_F(MainWindowTest, SplitterSizesSurviveARestart) {
    WriteSettings("[Configuration]\r\nLoadAnimations=1\r\n");
    // Both runs need a visible window of the same size, and the events must be handled, because a
    // splitter gets its real sizes only when it is laid out.
    auto shown = [this] {
        auto window = Start();
        window->resize(1200, 700);
        window->show();
        QCoreApplication::processEvents();
        return window;
    };
    {
        auto window = shown();
        // The splitter fits these numbers to its actual width, so the test compares only which
        // side is larger, not the exact values.
        window->Splitter->setSizes({700, 300});
        window->close();
    }
    const IniFile settings = ReadSettings();
    // The sizes are stored as one text with a comma between them, and two panes give two parts.
    const QStringList saved =
        QString::fromStdString(settings.ReadString("Window", "Splitter")).split(',');
    ASSERT_EQ(saved.size(), 2);
    EXPECT_GT(saved[0].toInt(), saved[1].toInt());
    EXPECT_EQ(settings.ReadString("Configuration", "LoadAnimations"), "1");
    auto window = shown();
    const QList<int> sizes = window->Splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_GT(sizes[0], sizes[1]);
}

TEST_F(MainWindowTest, IncrementFollowsTheChosenItem) {
    auto window = Start();
    // The increments count from 0: Small is 0, Medium 1 and Big 2. Choosing one clears the mark of
    // the one before.
    EXPECT_EQ(window->Increment(), 0);
    window->mnu_IncrementsBig->trigger();
    EXPECT_EQ(window->Increment(), 2);
    EXPECT_FALSE(window->mnu_IncrementsSmall->isChecked());
    window->mnu_IncrementsMedium->trigger();
    EXPECT_EQ(window->Increment(), 1);
    EXPECT_TRUE(window->mnu_IncrementsMedium->isChecked());
}

struct AddressCase {
    const char* Address;
    bool Opens;
};

TEST_F(MainWindowTest, ModelButtonsOpenOnlyWebAddresses) {
    // The refused addresses include near misses: httpfoo only begins like the scheme, and
    // http:/no-host has the scheme but no host. Capital letters in the scheme and spaces around
    // the address are accepted.
    const AddressCase cases[] = {
        {"http://example.org/soldier", true},
        {"HTTPS://Example.org/sdk", true},
        {"httpfoo", false},
        {"http:/no-host", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"  http://example.org/  ", true},
    };
    auto window = Start();
    for (const AddressCase& test : cases) {
        SCOPED_TRACE(test.Address);
        // Made anew for each address so that its count starts at zero.
        RecordingUrlOpener opener;
        window->Session().WorkingModel().URL = test.Address;
        window->Session().WorkingModel().SDK = test.Address;
        window->RefreshModelInfo();
        // Any address enables the buttons, even one that will not open; the decision falls when
        // the button is clicked.
        EXPECT_TRUE(window->btn_JumpToModelURL->isEnabled());
        EXPECT_TRUE(window->btn_JumpToModelSDK->isEnabled());
        window->btn_JumpToModelURL->click();
        window->btn_JumpToModelSDK->click();
        // Both buttons carry the same address, so it is opened twice or not at all.
        EXPECT_EQ(opener.Opened.size(), test.Opens ? 2u : 0u);
    }
}

TEST_F(MainWindowTest, ModelLabelNamesTheAuthorWhenThereIsOne) {
    auto window = Start();
    window->Session().WorkingModel().Name = "Soldier";
    // The label and the buttons follow the model only through this call, so it is needed after
    // each change made to the model directly.
    window->RefreshModelInfo();
    EXPECT_EQ(window->LabelModelInfo->text(), "Soldier");
    EXPECT_FALSE(window->btn_JumpToModelURL->isEnabled());
    window->Session().WorkingModel().Author = "Someone";
    window->RefreshModelInfo();
    EXPECT_EQ(window->LabelModelInfo->text(), "Soldier (by Someone)");
}

TEST_F(MainWindowTest, HelpContentsOpensTheManualOfTheHomeFolder) {
    auto window = Start();
    {
        // The block ends this opener's life before the next one is made, so the two do not exist
        // at the same time.
        RecordingUrlOpener opener;
        window->mnu_HelpContents->trigger();
        EXPECT_TRUE(opener.Opened.empty());
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "warning");
    }
    // The manual is written while the window is already open, so its presence has to be checked at
    // each click and not once at the start.
    const auto manual = home.Write("docs/index.html", "<html></html>");
    prompt.Log.clear();
    RecordingUrlOpener opener;
    window->mnu_HelpContents->trigger();
    ASSERT_EQ(opener.Opened.size(), 1u);
    EXPECT_EQ(opener.Opened[0], QUrl::fromLocalFile(QString::fromStdString(manual.string())));
    EXPECT_TRUE(prompt.Log.empty());
    // No browser: the message names the manual's file.
    opener.Opens = false;
    window->mnu_HelpContents->trigger();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "information");
    // The expected path uses the platform's own separators, because the one built from
    // docs/index.html may mix both kinds.
    EXPECT_EQ(prompt.Log[0].Text,
              "No web browser could be started to show the user manual. Open this file in one: " +
                  std::filesystem::path(manual).make_preferred().string());
}

TEST_F(MainWindowTest, AStartUpErrorIsShownAndTheWindowStillOpens) {
    // ScaleX is not a number, which makes the catalog fail; the message must quote the value abc.
    home.Write("CustomModels/Broken.plke", "[Model]\r\nFormatVersion=2\r\nPrefix=brk\r\n"
                                           "Mesh=Broken.Mesh\r\nScaleX=abc\r\n");
    // A folder is set on purpose: without it, the empty game folder at the end would not show that
    // the later steps were left out.
    WriteSettings("[Configuration]\r\nUnrealTournamentDirectory=/games/ut\r\n");
    auto window = Start();
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_NE(prompt.Log[0].Text.find("abc"), std::string::npos) << prompt.Log[0].Text;
    EXPECT_EQ(window->windowTitle(), "Pellisca v2.5 beta 6");
    // The steps after the catalog did not run.
    EXPECT_TRUE(window->GameDir().empty());
}

TEST_F(MainWindowTest, UpdateSwitchPacksThePlainModelFiles) {
    {
        Tmain_unificada window(true, &prompt);
        EXPECT_TRUE(window.UpdateModelFiles());
        EXPECT_TRUE(prompt.Log.empty()) << prompt.Log.front().Text;
    }
    EXPECT_TRUE(std::filesystem::exists(home / "CustomModels/TestSoldier.plkez"));
    Tmain_unificada again(false, &prompt);
    // The packed model must be found and listed once, not a second time next to the plain file it
    // was made from.
    ASSERT_EQ(again.Session().Models().size(), 1u);
    EXPECT_EQ(again.Session().Models()[0]->Name, "Test Soldier");
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    auto window = Start();
    // Shown first, because a window that was not visible would pass the last check even if Exit
    // did nothing.
    window->show();
    ASSERT_TRUE(window->isVisible());
    window->mnu_Exit->trigger();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace pellisca::test
