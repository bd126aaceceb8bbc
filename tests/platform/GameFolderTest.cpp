/*
 * Tests how the game's folder is found for a game run under Wine: a setting wins, then the open
 * command for unreal links in the prefix's system.reg, then a default folder inside the prefix.
 * The parts come first, reading the command out of registry text and mapping a Windows path
 * through the prefix's drives, and then the whole search together with the source it reports.
 * Prefixes are built in temporary folders and chosen through the WINEPREFIX variable. Tests that
 * need prefix files skip on Windows.
 */
#include "platform/GameFolder.h"

#include "fixtures/Environment.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

// system.reg as Wine writes it, with the game's open command.
std::string SystemReg(const std::string& escapedCommand) {
    // Four backslashes here are two in the file and one in the key's name. Two decoys surround the
    // wanted key: the parent key unreal has a default value of its own, and unrealx, whose name
    // merely starts the same, holds "wrong".
    return "WINE REGISTRY Version 2\n"
           ";; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
           "[Software\\\\Classes\\\\unreal] 1700000000\n#time=1d9a0b0c0d0e0f0\n"
           "@=\"URL:Unreal Protocol\"\n\"URL Protocol\"=\"\"\n\n"
           "[Software\\\\Classes\\\\unreal\\\\Shell\\\\open\\\\command] 1700000000\n"
           "#time=1d9a0b0c0d0e0f0\n" +
           escapedCommand +
           "\n\n[Software\\\\Classes\\\\unrealx\\\\Shell\\\\open\\\\command] 1700000000\n"
           "@=\"wrong\"\n";
}

// A raw string, so only the registry's own escapes are left in it. The @ stands for the key's
// default value; with the escapes undone, the quotes around the program and around %1 are part of
// the command.
const std::string UtCommand =
    R"(@="\"C:\\UnrealTournament\\System\\UnrealTournament.exe\" \"%1\"")";

TEST(GameFolder, ReadsTheUnrealCommandFromWineRegistryText) {
    struct Case {
        const char* Name;
        std::string Text;
        std::optional<std::string> Expected;
    };
    // The rows without a result matter as much as the others: a default value in the next section
    // must not be borrowed, and a string cut off before its closing quote does not count. In the
    // non-ASCII row \xe9 becomes a single byte, and the backslash before the closing quote is
    // itself escaped, so that quote still ends the value.
    const Case cases[] = {
        {"typical", SystemReg(UtCommand),
         R"("C:\UnrealTournament\System\UnrealTournament.exe" "%1")"},
        {"key in other letter case",
         "[software\\\\classes\\\\UNREAL\\\\shell\\\\Open\\\\Command] 1\n@=\"x\\\\y\"\n", "x\\y"},
        {"CRLF and expandable string",
         "[Software\\\\Classes\\\\unreal\\\\Shell\\\\open\\\\command] "
         "1\r\n@=str(2):\"D:\\\\UT\"\r\n",
         "D:\\UT"},
        {"escaped non-ASCII",
         "[Software\\\\Classes\\\\unreal\\\\Shell\\\\open\\\\command]\n@=\"C:"
         "\\\\Jeux\\\\\\xe9t\\\\System\\\\\"\n",
         "C:\\Jeux\\\xe9t\\System\\"},
        {"no default value",
         "[Software\\\\Classes\\\\unreal\\\\Shell\\\\open\\\\command] 1\n\"Other\"=\"x\"\n\n[Next] "
         "1\n@=\"y\"\n",
         std::nullopt},
        {"no key",
         "WINE REGISTRY Version "
         "2\n[Software\\\\Classes\\\\unrealx\\\\Shell\\\\open\\\\command]\n@=\"x\"\n",
         std::nullopt},
        {"unterminated value",
         "[Software\\\\Classes\\\\unreal\\\\Shell\\\\open\\\\command]\n@=\"C:\\\\UT", std::nullopt},
        {"not a string",
         "[Software\\\\Classes\\\\unreal\\\\Shell\\\\open\\\\command]\n@=dword:00000001\n",
         std::nullopt},
        {"empty text", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWineUnrealCommand(c.Text), c.Expected) << c.Name;
    }
}

TEST(GameFolder, MapsWindowsPathsIntoThePrefix) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::WinePrefixFiles);
#endif
    test::TempDir prefix;
    std::filesystem::create_directories(prefix / "drive_c" / "UnrealTournament");
    std::filesystem::create_directories(prefix / "drive_d" / "Games");
    std::filesystem::create_directories(prefix / "dosdevices");
    // Wine keeps its drive letters as links in dosdevices. A relative target is resolved from the
    // folder holding the link, so this one leads to drive_d in the prefix.
    std::filesystem::create_directory_symlink("../drive_d", prefix / "dosdevices" / "d:");

    // No c: link exists yet, so the drive falls back to drive_c.
    EXPECT_EQ(MapWinePath(prefix.Path(), "C:\\UnrealTournament"),
              prefix / "drive_c" / "UnrealTournament");
    EXPECT_EQ(MapWinePath(prefix.Path(), "c:/unrealtournament/"),
              prefix / "drive_c" / "UnrealTournament")
        << "letter case of existing folders is found";
    // Games exists and UT does not: the missing rest of the path is appended as written. The
    // result names the link's target, not dosdevices.
    EXPECT_EQ(MapWinePath(prefix.Path(), "D:\\Games\\UT"), prefix / "drive_d" / "Games" / "UT");
    // A drive without a link, a network path and a path without a drive letter all give nothing,
    // as there is no drive to map them through.
    EXPECT_EQ(MapWinePath(prefix.Path(), "E:\\UT"), std::nullopt);
    EXPECT_EQ(MapWinePath(prefix.Path(), "\\\\server\\UT"), std::nullopt);
    EXPECT_EQ(MapWinePath(prefix.Path(), "UT"), std::nullopt);

    // A c: link wins over drive_c.
    std::filesystem::create_directory_symlink(prefix / "drive_d", prefix / "dosdevices" / "c:");
    EXPECT_EQ(MapWinePath(prefix.Path(), "C:\\Games"), prefix / "drive_d" / "Games");
}

TEST(GameFolder, FindsTheFolderFromSettingRegistryOrDefault) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::WinePrefixFiles);
#endif
    test::TempDir prefix;
    std::filesystem::create_directories(prefix / "drive_c" / "Games" / "UT");
    std::filesystem::create_directories(prefix / "drive_e" / "UT99");
    std::filesystem::create_directories(prefix / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_e", prefix / "dosdevices" / "e:");
    // Has to live until the loop below is done, because FindGameFolder is given no prefix and
    // finds it through this variable.
    const test::EnvironmentScope scope("WINEPREFIX", prefix.Path().string());
    EXPECT_EQ(WinePrefix(), prefix.Path());

    struct Case {
        const char* Name;
        std::string Setting;
        std::optional<std::string> Registry; // system.reg text, nullopt: no file
        std::filesystem::path Folder;
        GameFolderSource Source;
    };
    // From E:\UT99\system\UnrealTournament.exe the program and its System folder, in whatever
    // letter case, are taken off, and E:\UT99 maps through the e: link to drive_e/UT99.
    // C:\UT\UT.exe has no System folder above the program, so the default is used. A setting is
    // never dropped for the default: D: has no link here, and its text is kept without the last
    // separator.
    const Case cases[] = {
        {"Windows setting outside the prefix stays text", "D:\\Games\\UT\\", SystemReg(UtCommand),
         "D:\\Games\\UT", GameFolderSource::Setting},
        {"Windows setting inside the prefix is mapped", "C:\\Games\\UT\\", std::nullopt,
         prefix / "drive_c" / "Games" / "UT", GameFolderSource::Setting},
        {"local setting with trailing slash", "/opt/ut/", std::nullopt, "/opt/ut",
         GameFolderSource::Setting},
        {"only one separator removed", "/opt/ut//", std::nullopt, "/opt/ut/",
         GameFolderSource::Setting},
        {"registry on a linked drive", "",
         SystemReg(R"(@="\"E:\\UT99\\system\\UnrealTournament.exe\" \"%1\"")"),
         prefix / "drive_e" / "UT99", GameFolderSource::WineRegistry},
        {"registry without quotes", "",
         SystemReg(R"(@="C:\\Games\\UT\\System\\UnrealTournament.exe")"),
         prefix / "drive_c" / "Games" / "UT", GameFolderSource::WineRegistry},
        {"registry names an unmapped drive", "",
         SystemReg(R"(@="\"F:\\UT\\System\\UnrealTournament.exe\"")"),
         prefix / "drive_c" / "UnrealTournament", GameFolderSource::Default},
        {"registry command without System folder", "", SystemReg(R"(@="C:\\UT\\UT.exe")"),
         prefix / "drive_c" / "UnrealTournament", GameFolderSource::Default},
        {"registry without the key", "", "WINE REGISTRY Version 2\n",
         prefix / "drive_c" / "UnrealTournament", GameFolderSource::Default},
        {"no registry file", "", std::nullopt, prefix / "drive_c" / "UnrealTournament",
         GameFolderSource::Default},
    };
    for (const Case& c : cases) {
        // Without this, a row with no registry would read the file left by the row before it.
        // Removing a file that is not there is no error.
        std::filesystem::remove(prefix / "system.reg");
        if (c.Registry) {
            prefix.Write("system.reg", *c.Registry);
        }
        const GameFolder found = FindGameFolder(c.Setting);
        // Paths are compared by their text, so /opt/ut and /opt/ut/ differ, which is what the rows
        // about trailing separators depend on.
        EXPECT_EQ(found.Folder, c.Folder) << c.Name;
        EXPECT_EQ(found.Source, c.Source) << c.Name;
    }
}

TEST(GameFolder, MissingPrefixGivesTheDefault) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::WinePrefixFiles);
#endif
    test::TempDir dir;
    // The prefix folder is deliberately not created: the default is put together from names and
    // does not have to exist.
    const test::EnvironmentScope scope("WINEPREFIX", (dir / "no-prefix").string());
    const GameFolder found = FindGameFolder("");
    EXPECT_EQ(found.Folder, dir / "no-prefix" / "drive_c" / "UnrealTournament");
    EXPECT_EQ(found.Source, GameFolderSource::Default);
}

TEST(GameFolder, SourceNames) {
    // Compares the characters; a plain EXPECT_EQ on C strings would compare pointers.
    EXPECT_STREQ(GameFolderSourceName(GameFolderSource::Setting), "setting");
    EXPECT_STREQ(GameFolderSourceName(GameFolderSource::WineRegistry), "wine registry");
    EXPECT_STREQ(GameFolderSourceName(GameFolderSource::Default), "default");
}

} // namespace
} // namespace pellisca
