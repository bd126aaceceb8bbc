/*
 * Checks the program's settings and its list of recent projects, both kept in one INI file.
 * Settings reads the file when it is constructed and falls back to defaults if that fails.
 * Changing a setting writes the file at once, while additions to the recent list reach the disk
 * through SaveRecent(). The tests therefore open a second Settings or read the raw text to see
 * what was really stored.
 */
#include "platform/Settings.h"

#include "fixtures/TempDir.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::ReadText;
using test::TempDir;

// Both ends are included, so Numbered(2, 11) has ten items.
std::vector<std::string> Numbered(int first, int last) {
    std::vector<std::string> items;
    for (int i = first; i <= last; ++i) {
        items.push_back("Skins/P" + std::to_string(i) + ".plk");
    }
    return items;
}

// The eleventh entry pushes out the first. Adding P5 again moves it from index 3 to the end and
// does not store it twice, so the list keeps its length.
TEST(RecentProjects, KeepsTenMostRecentOldestFirst) {
    RecentProjects recent;
    for (const auto& item : Numbered(1, 11)) {
        recent.Add(item);
    }
    EXPECT_EQ(recent.Items(), Numbered(2, 11));
    recent.Add("Skins/P5.plk");
    auto expected = Numbered(2, 11);
    expected.erase(expected.begin() + 3);
    expected.push_back("Skins/P5.plk");
    EXPECT_EQ(recent.Items(), expected);
    // An empty name and one with a line break are ignored; the second could not be stored as an
    // INI value.
    recent.Add("");
    recent.Add("two\nlines.plk");
    EXPECT_EQ(recent.Items(), expected);
}

TEST(Settings, DefaultsWhenTheFileIsMissingOrUnreadable) {
    TempDir dir;
    // DefaultFile() depends on the home folder, so that has to be set first.
    HomeFolder::Set(dir.Path());
    EXPECT_EQ(Settings::DefaultFile(), dir / "pellisca.ini");

    Settings missing(dir / "pellisca.ini");
    EXPECT_TRUE(missing.LoadAnimations());
    EXPECT_EQ(missing.UnrealTournamentDirectory(), "");
    EXPECT_TRUE(missing.Recent().Items().empty());

    std::filesystem::create_directory(dir / "folder.ini");
    // A folder in place of the file cannot be read, yet construction succeeds with the defaults.
    // Writing to it does throw, so a change that was not saved is noticed.
    Settings folder(dir / "folder.ini");
    EXPECT_TRUE(folder.LoadAnimations());
    EXPECT_THROW(folder.SetLoadAnimations(false), PelliscaError);
}

// The list follows the item numbers, not the order of the lines. The empty Item_1 is skipped
// without ending the list, which gives a, c, b for items 0, 2 and 3. User_0 is not an entry.
TEST(Settings, ReadsConfigurationAndRecentList) {
    TempDir dir;
    auto file = dir.Write("pellisca.ini", "[configuration]\r\n"
                                          "LoadAnimations=0\r\n"
                                          "UnrealTournamentDirectory=D:\\Games\\UT\\\r\n"
                                          "[MRU]\r\n"
                                          "Item_2=c.plk\r\n"
                                          "Item_0=a.plk\r\n"
                                          "Item_1=\r\n"
                                          "Item_3=b.plk\r\n"
                                          "User_0=0\r\n");
    Settings settings(file);
    EXPECT_FALSE(settings.LoadAnimations());
    EXPECT_EQ(settings.UnrealTournamentDirectory(), "D:\\Games\\UT\\");
    EXPECT_EQ(settings.Recent().Items(), (std::vector<std::string>{"a.plk", "c.plk", "b.plk"}));
}

// One old entry and eleven new ones make twelve, and the last ten are kept. They are numbered
// again from Item_0, and User_0 disappears because saving replaces what the section held. The
// other section stays as it was.
TEST(Settings, SavedRecentListComesBackInOrder) {
    TempDir dir;
    auto file = dir.Write("pellisca.ini", "[Configuration]\r\nLoadAnimations=1\r\n"
                                          "[MRU]\r\nItem_0=old.plk\r\nUser_0=3\r\n");
    {
        Settings settings(file);
        for (const auto& item : Numbered(1, 11)) {
            settings.Recent().Add(item);
        }
        settings.SaveRecent();
    }
    IniFile ini = IniFile::Load(file);
    EXPECT_EQ(ini.ReadString("MRU", "Item_0"), "Skins/P2.plk");
    EXPECT_EQ(ini.ReadString("MRU", "Item_9"), "Skins/P11.plk");
    EXPECT_FALSE(ini.FindSection("MRU")->Find("User_0"));
    EXPECT_TRUE(ini.ReadBool("Configuration", "LoadAnimations", false));
    EXPECT_EQ(Settings(file).Recent().Items(), Numbered(2, 11));
}

// The value is changed in its own line, so two toggles must give back the file byte for byte, with
// the comment and the order of keys.
TEST(Settings, TogglingLoadAnimationsTwiceLeavesOneAndKeepsTheRest) {
    TempDir dir;
    const std::string original = "; hand-edited\r\n"
                                 "[Configuration]\r\n"
                                 "UnrealTournamentDirectory=/games/ut\r\n"
                                 "LoadAnimations=1\r\n"
                                 "[MRU]\r\n"
                                 "Item_0=a.plk\r\n";
    auto file = dir.Write("pellisca.ini", original);
    Settings settings(file);
    settings.SetLoadAnimations(!settings.LoadAnimations());
    // A second object reads the file again, which proves that the change was written and not just
    // remembered.
    EXPECT_FALSE(Settings(file).LoadAnimations());
    settings.SetLoadAnimations(!settings.LoadAnimations());
    EXPECT_TRUE(settings.LoadAnimations());
    EXPECT_EQ(ReadText(file), original);

    TempDir fresh;
    // The first write creates the file. The second must replace the line and not add another.
    Settings created(fresh / "pellisca.ini");
    created.SetLoadAnimations(false);
    created.SetLoadAnimations(true);
    EXPECT_EQ(ReadText(fresh / "pellisca.ini"), "[Configuration]\r\nLoadAnimations=1\r\n");
}

} // namespace
} // namespace pellisca
