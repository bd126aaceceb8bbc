/*
 * Drives the menu command that chooses the game folder and checks where the choice ends up: in the
 * window, in the settings file and in the status bar. The folder dialog is replaced by a queue of
 * answers, and each pass starts a window on a settings file written beforehand. A refused or
 * cancelled choice must leave the earlier folder in place.
 */
#include "ProjectWindowFixture.h"
#include "platform/Settings.h"

#include <QAction>
#include <QLabel>
#include <filesystem>
#include <optional>
#include <string>

namespace pellisca::test {
namespace {

using GameFolderCommandTest = ProjectWindowTest;

TEST_F(GameFolderCommandTest, AFolderWithSystemAndTexturesIsStoredAndUsedAtOnce) {
    struct Case {
        const char* Name;
        std::vector<std::string> Subfolders; // made below the chosen folder
        bool Chosen;                         // false: the dialog is cancelled
        const char* Refusal;                 // nullptr: accepted
    };
    // The first case shows that "system" and "TEXTURES" are accepted as they are. The missing
    // folder has no subfolders listed, so nothing creates it.
    const Case cases[] = {
        {"any letter case", {"system", "TEXTURES"}, true, nullptr},
        {"no Textures", {"System"}, true, "has no Textures folder"},
        {"no System", {"Textures", "Music"}, true, "has no System folder"},
        {"missing folder", {}, true, "does not exist"},
        {"cancelled", {"System", "Textures"}, false, nullptr},
    };
    int index = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // Only named in the settings and never created; the dialog must still be opened with it.
        const std::filesystem::path before = home / "OldGame";
        home.Write("pellisca.ini", "[Configuration]\r\nLoadAnimations=0\r\n"
                                   "UnrealTournamentDirectory=" +
                                       before.string() + "\r\n");
        // A folder of its own for each case, Game0 to Game4, so that subfolders from one case
        // cannot satisfy another.
        const std::filesystem::path folder = home / ("Game" + std::to_string(index++));
        for (const std::string& name : each.Subfolders) {
            std::filesystem::create_directories(folder / name);
        }
        Start();
        prompt.Log.clear();
        files.Log.clear();
        // With no answer queued the dialog counts as cancelled.
        if (each.Chosen) {
            files.Files.push_back(QString::fromStdString(folder.string()));
        }
        window->mnu_GameFolder->trigger();

        ASSERT_EQ(files.Log.size(), 1u);
        EXPECT_EQ(files.Log[0].Kind, "folder");
        EXPECT_EQ(files.Log[0].Request.Folder.toStdString(), before.string());
        const bool accepted = each.Chosen && each.Refusal == nullptr;
        const std::filesystem::path expected = accepted ? folder : before;
        EXPECT_EQ(window->GameDir(), expected);
        // Read from the file again, so this checks what was stored and not what the window
        // remembers.
        const Settings stored(home / "pellisca.ini");
        EXPECT_EQ(stored.UnrealTournamentDirectory(), expected.string());
        EXPECT_FALSE(stored.LoadAnimations()); // the other keys stay
        if (each.Refusal) {
            ASSERT_EQ(prompt.Log.size(), 1u);
            EXPECT_EQ(prompt.Log[0].Kind, "error");
            EXPECT_NE(prompt.Log[0].Text.find(each.Refusal), std::string::npos)
                << prompt.Log[0].Text;
            EXPECT_NE(prompt.Log[0].Text.find(folder.string()), std::string::npos);
        } else {
            EXPECT_TRUE(prompt.Log.empty());
        }
        if (accepted) {
            EXPECT_TRUE(
                window->StatusBarText->text().contains(QString::fromStdString(folder.string())));
        }
        window.reset();
    }
}

TEST_F(GameFolderCommandTest, TheChosenFolderOutlivesARestart) {
    const std::filesystem::path folder = home / "UT";
    std::filesystem::create_directories(folder / "System");
    std::filesystem::create_directories(folder / "Textures");
    Start();
    files.Files.push_back(QString::fromStdString(folder.string()));
    window->mnu_GameFolder->trigger();
    // Destroying the window and starting another stands for the restart; the second one has to get
    // the folder from the settings file.
    window.reset();
    Start();
    EXPECT_EQ(window->GameDir(), folder);
}

} // namespace
} // namespace pellisca::test
