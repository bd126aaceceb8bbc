/*
 * Checks how paths kept as text in project files turn into paths on disk and back. The text
 * functions come first, then the search that ignores letter case, then the two conversions
 * relative to the home folder. HomeFolder is state shared by the whole program, so the PathsTest
 * fixture points it at a fresh temporary folder before each of its tests. The last test checks
 * which source decides that folder.
 */
#include "platform/Paths.h"

#include "fixtures/ChildProcess.h"
#include "fixtures/Environment.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pellisca {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class PathsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so home is a new, empty folder each time
    // and no test sees the files of another.
    void SetUp() override { HomeFolder::Set(home.Path()); }
    TempDir home;
};

TEST(StoredPaths, AbsoluteSeparatorsAndExtensions) {
    struct Case {
        const char* stored;
        bool absolute;
        const char* normalised;
        const char* extension;
    };
    // A drive letter makes a path absolute on Linux too. The extension comes back in lower case
    // with its dot, while the path keeps its letters; a dot in a folder name, as in
    // "Skins.v2\Readme", starts no extension.
    const Case cases[] = {
        {"/usr/games/ut", true, "/usr/games/ut", ""},
        {"C:\\UnrealTournament\\System\\", true, "C:/UnrealTournament/System/", ""},
        {"c:/ut/Botpack.U", true, "c:/ut/Botpack.U", ".u"},
        {"D:\\Skins\\a.bmp", true, "D:/Skins/a.bmp", ".bmp"},
        {"CustomModels\\Foo.PLKEZ", false, "CustomModels/Foo.PLKEZ", ".plkez"},
        {"Foo.plke", false, "Foo.plke", ".plke"},
        {"Skins.v2\\Readme", false, "Skins.v2/Readme", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAbsoluteStoredPath(c.stored), c.absolute) << c.stored;
        EXPECT_EQ(NormaliseSeparators(c.stored), c.normalised) << c.stored;
        EXPECT_EQ(LowerExtension(c.stored), c.extension) << c.stored;
    }
}

TEST_F(PathsTest, FindExistingPathMatchesEachComponentWithoutCase) {
    home.Write("Textures/Soldier.utx", "t");
    home.Write("System/BotPack.u", "u");
    struct Case {
        const char* asked;
        const char* found; // empty: nothing
    };
    // The answer carries the spelling found on disk, not the one asked for. A path that goes on
    // below a file, like "System/Botpack.u/more", finds nothing.
    const Case cases[] = {
        {"Textures/Soldier.utx", "Textures/Soldier.utx"},
        {"textures/soldier.UTX", "Textures/Soldier.utx"},
        {"SYSTEM/Botpack.u", "System/BotPack.u"},
        {"system", "System"},
        {"System/Botpack.u/more", ""},
        {"System/Missing.u", ""},
        {"Other/BotPack.u", ""},
    };
    for (const Case& c : cases) {
        auto found = FindExistingPath(home / c.asked);
        // Tests the first character, which is the terminating zero for an empty string.
        if (*c.found) {
            // ASSERT, because the next line dereferences the result.
            ASSERT_TRUE(found) << c.asked;
            EXPECT_EQ(*found, home / c.found) << c.asked;
        } else {
            EXPECT_FALSE(found) << c.asked;
        }
    }
}

TEST_F(PathsTest, FindExistingPathPrefersTheExactName) {
#ifdef _WIN32
    // The test needs two folders whose names differ only in letter case, which Windows normally
    // takes for one and the same.
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::LetterCase);
#endif
    home.Write("Textures/a.bmp", "upper");
    home.Write("textures/a.bmp", "lower");
    EXPECT_EQ(*FindExistingPath(home / "textures/a.bmp"), home / "textures/a.bmp");
    EXPECT_EQ(*FindExistingPath(home / "Textures/a.bmp"), home / "Textures/a.bmp");
    // No name matches exactly here and both folders fit, so only finding one of them is required,
    // not which.
    EXPECT_TRUE(FindExistingPath(home / "TEXTURES/A.BMP"));
}

TEST_F(PathsTest, FindExistingPathDoesNotThrowOnALockedFolder) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::FileModes);
#else
    // Root can enter and list a folder of mode 0, so nothing would be refused.
    if (geteuid() == 0) {
        GTEST_SKIP() << test::RunningAsRoot();
    }
    home.Write("Locked/Inner/file.txt", "x");
    ::chmod((home / "Locked").c_str(), 0);
    // "locked" can still be matched by listing the home folder, but what lies inside cannot be
    // looked at. That must count as not found, not as an exception. EXPECT lets the test run on to
    // restore the mode, without which the folder could not be emptied afterwards.
    EXPECT_FALSE(FindExistingPath(home / "locked/inner/FILE.txt"));
    EXPECT_FALSE(FindExistingPath(home / "Locked/inner/file.txt"));
    ::chmod((home / "Locked").c_str(), 0755);
#endif
}

TEST_F(PathsTest, ResolveStoredPathJoinsRelativePathsToTheHomeFolder) {
    home.Write("CustomModels/Sub/Foo.plke", "[Model]");
    EXPECT_EQ(ResolveStoredPath("customMODELS\\sub\\foo.PLKE"), home / "CustomModels/Sub/Foo.plke");
    // A file that does not exist yet still gets its place under the home folder, so new files can
    // be saved there.
    EXPECT_EQ(ResolveStoredPath("CustomModels/New.plke"), home / "CustomModels/New.plke");
    // Written with the system's own separators, however it was stored.
    const fs::path found = home.Path() / "CustomModels" / "Sub" / "Foo.plke";
    // Compared as strings, since fs::path compares element by element and would not show a wrong
    // separator.
    EXPECT_EQ(ResolveStoredPath((home / "customModels/Sub/Foo.plke").generic_string()).string(),
              found.string());
    EXPECT_EQ(ResolveStoredPath((home / "customModels/Sub/Foo.plke").string()).string(),
              found.string());
    // On Linux fs::path takes this for a relative path, yet it must not be joined to the home
    // folder.
    fs::path drive = ResolveStoredPath("D:\\Skins\\a.bmp");
    EXPECT_EQ(drive, fs::path("D:/Skins/a.bmp"));
    EXPECT_FALSE(fs::exists(drive));
    // An empty stored path stays empty and does not become the home folder itself.
    EXPECT_EQ(ResolveStoredPath(""), fs::path());
}

TEST_F(PathsTest, ToStoredPathIsRelativeUnderTheHomeFolder) {
    EXPECT_EQ(ToStoredPath(home / "CustomModels/Foo.plke"), "CustomModels/Foo.plke");
    // The ".." is worked out in the text; no Skins folder exists here.
    EXPECT_EQ(ToStoredPath(home / "Skins/../Foo.plk"), "Foo.plk");
    // Elsewhere: absolute, with '/' separators.
    TempDir elsewhere;
    EXPECT_EQ(ToStoredPath(elsewhere / "Foo.plk"), (elsewhere / "Foo.plk").generic_string());
    // This sibling begins with the same characters as the home folder, so comparing the plain text
    // prefix would take it for a path inside.
    const fs::path beside = home.Path().string() + "-other/Foo.plk";
    EXPECT_EQ(ToStoredPath(beside), beside.generic_string());

    // The home folder as written with other letter case still counts.
    std::string upper = home.Path().string();
    for (char& c : upper) {
        // toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // letters.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(ToStoredPath(upper + "/Foo.plk"), "Foo.plk");
    EXPECT_EQ(ResolveStoredPath(ToStoredPath(home / "Skins/x.plk")), home / "Skins/x.plk");
}

TEST(HomeFolderTest, OptionThenEnvironmentThenExecutableFolder) {
    TempDir a;
    TempDir b;
    {
        const test::EnvironmentScope variable("PELLISCA_HOME", b.Path().string());
        // Option and variable are both set here, so the result shows that the option wins.
        HomeFolder::Initialise("/nowhere/pellisca", a.Path());
        EXPECT_EQ(HomeFolder::Get(), a.Path());
        HomeFolder::Initialise("/nowhere/pellisca", std::nullopt);
        EXPECT_EQ(HomeFolder::Get(), b.Path());
    }
    // Takes the variable away even if the caller's environment sets it; otherwise it would decide
    // here.
    const test::EnvironmentScope variable("PELLISCA_HOME", std::nullopt);
    HomeFolder::Initialise("/nowhere/pellisca", std::nullopt);
    // The real folder of the running program is used, not "/nowhere" from the path passed in.
    EXPECT_EQ(HomeFolder::Get(), test::ThisProgram().parent_path());
}

} // namespace
} // namespace pellisca
