/*
 * Checks the text of the two manifests that go into a umod archive: the localized one from
 * BuildLocalizedManifest and the setup one from BuildSetupManifest. The tests start from
 * PlainInput, change single fields, and compare either the whole text or its lines as split by
 * Lines. The setup manifest states its own length, so several tests compare that number with the
 * real size and probe SelfCountingLength where the digit count changes. No files are read; the
 * sizes are just numbers in the input.
 */
#include "writers/UmodManifests.h"

#include "platform/Error.h"
#include "writers/UmodAddresses.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca {
namespace {

// Fills in only the package name, the archive name and the two files, so a test sees the defaults
// for whatever it does not set itself.
TUmodManifestInput PlainInput(const std::string& packageName = "MySkins") {
    TUmodManifestInput input;
    input.PackageName = packageName;
    input.ArchiveName = packageName + ".umod";
    input.Files = {{"Textures\\" + packageName + ".utx", 12345},
                   {"System\\" + packageName + ".int", 67}};
    return input;
}

// Splits at CR LF and does not count the final line end as another line: "a\r\n" gives one line,
// "a\r\n\r\n" gives "a" and an empty one. An empty last element therefore means that the text
// closes with a blank line. Text without the final CR LF fails the test, but its tail is still
// returned for the comparison.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The number of the setup manifest's own copy line.
std::size_t StatedSelfSize(const std::string& setup) {
    const std::string key = "Copy=(Src=System\\Manifest.ini,Master=System\\Manifest.ini,Size=";
    std::size_t at = setup.find(key);
    EXPECT_NE(at, std::string::npos);
    // The conversion stops at the comma after the digits, so the rest of the text does no harm.
    return std::stoul(setup.substr(at + key.size()));
}

TEST(UmodManifestsTest, LocalizedManifestWithEveryField) {
    TUmodManifestInput input = PlainInput();
    input.ProductName = "Steel Skins";
    input.Developer = "Ana";
    input.URL = "http://example.org/";
    input.LogoPath = "Help\\MySkins.bmp";
    input.ReadMePath = "Help\\MySkins_readme.htm";
    // The whole text is compared, which fixes the order of the lines as well as their content. The
    // single URL of the input has to appear three times, as product, version and developer
    // address.
    const std::string expected =
        std::string("[Setup]\r\n"
                    "LocalProduct=Steel Skins\r\n"
                    "SetupWindowTitle=Steel Skins Setup\r\n"
                    "AutoplayWindowTitle=Steel Skins Options\r\n"
                    "Developer=Ana\r\n"
                    "ProductURL=http://example.org/\r\n"
                    "VersionURL=http://example.org/\r\n"
                    "DeveloperURL=http://example.org/\r\n"
                    "Logo=Help\\MySkins.bmp\r\n"
                    "ReadMe=Help\\MySkins_readme.htm\r\n"
                    "\r\n"
                    "[UnrealTournamentRequirement]\r\n"
                    "LocalProduct=UnrealTournament\r\n"
                    "ProductURL=") +
        UmodGameProductUrl + "\r\nVersionURL=" + UmodGameVersionUrl +
        "\r\nDeveloper=Epic Games, Inc.\r\nDeveloperURL=" + UmodGameDeveloperUrl + "\r\n";
    EXPECT_EQ(BuildLocalizedManifest(input), expected);
}

TEST(UmodManifestsTest, EmptyFieldsFallBackOrDropTheirLines) {
    const TUmodManifestInput input = PlainInput();
    const auto lines = Lines(BuildLocalizedManifest(input));
    // The full manifest above has 17 lines. Without developer, logo, read-me and the three URL
    // lines, 11 remain, and the missing product name is replaced by the package name.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[1], "LocalProduct=MySkins");
    EXPECT_EQ(lines[2], "SetupWindowTitle=MySkins Setup");
    EXPECT_EQ(lines[3], "AutoplayWindowTitle=MySkins Options");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "[UnrealTournamentRequirement]");

    const auto setup = Lines(BuildSetupManifest(input, 321));
    // An unset version is written as 100.
    EXPECT_EQ(setup[2], "Version=100");
}

TEST(UmodManifestsTest, SetupManifestLineByLine) {
    TUmodManifestInput input = PlainInput();
    input.Version = "2.1";
    const std::string text = BuildSetupManifest(input, 321);
    // The self size is taken from the finished text, so this line matches only if the stated
    // number equals the real length. The 321 is the localized manifest's length, passed in by the
    // caller and copied into the second Copy line. The closing empty string stands for the blank
    // line at the end.
    const std::vector<std::string> expected = {
        "[Setup]",
        "Product=MySkins",
        "Version=2.1",
        "Archive=MySkins.umod",
        "SrcPath=.",
        "MasterPath=..",
        "Requires=UnrealTournamentRequirement",
        "Group=SetupGroup",
        "Group=SkinGroup",
        "Group=umodINIGroup",
        "",
        "[UnrealTournamentRequirement]",
        "Product=UnrealTournament",
        "Version=400",
        "",
        "[SetupGroup]",
        "Copy=(Src=System\\Manifest.ini,Master=System\\Manifest.ini,Size=" +
            std::to_string(text.size()) + ",Flags=3)",
        "Copy=(Src=System\\Manifest.int,Master=System\\Manifest.int,Size=321,Flags=3)",
        "",
        "[SkinGroup]",
        "File=(Src=Textures\\MySkins.utx,Size=12345)",
        "File=(Src=System\\MySkins.int,Size=67)",
        "",
        "[umodINIGroup]",
        "AddIni=UnrealTournament.ini,Engine.GameEngine.ServerPackages=MySkins",
        "",
    };
    EXPECT_EQ(Lines(text), expected);
}

TEST(UmodManifestsTest, WithoutServerSupportNoIniGroupButStillAnEmptyLastLine) {
    TUmodManifestInput input = PlainInput();
    input.ServerSupport = false;
    const std::string text = BuildSetupManifest(input, 321);
    EXPECT_EQ(text.find("umodINIGroup"), std::string::npos);
    EXPECT_EQ(text.find("AddIni="), std::string::npos);
    const auto lines = Lines(text);
    ASSERT_GE(lines.size(), 2u);
    // Dropping the ini group must not drop the blank line that closes the group before it.
    EXPECT_EQ(lines[lines.size() - 2], "File=(Src=System\\MySkins.int,Size=67)");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(StatedSelfSize(text), text.size());
}

// The result is the length of a text including the digits of that very length. With 9 other
// characters, one digit would give 10, which needs two, so the answer is 11. With 8, both 9 and 10
// would be consistent, and the smaller is expected; the same choice arises at 97, 996 and 9995.
TEST(UmodManifestsTest, SelfCountingLengthAtDigitBoundaries) {
    struct Case {
        std::size_t Without, Length;
    };
    const Case cases[] = {{0, 1},      {8, 9},       {9, 11},      {10, 12},   {97, 99},
                          {98, 101},   {99, 102},    {100, 103},   {996, 999}, {997, 1001},
                          {998, 1002}, {9995, 9999}, {9996, 10001}};
    for (const auto& c : cases) {
        EXPECT_EQ(SelfCountingLength(c.Without), c.Length) << c.Without;
    }
}

// The copy line of the setup manifest states its real length for short and
// long package names, across the 999 -> 1000 boundary, with and without the
// optional groups and files.
TEST(UmodManifestsTest, SetupManifestStatesItsOwnLength) {
    // These two flags prove that the sweep really produced lengths on both sides of 1000. Without
    // them, a change to the fixed text could move every case to one side unnoticed.
    bool below = false;
    bool above = false;
    for (bool server : {false, true}) {
        // Each further character of the name lengthens the text by 4 to 7: product, archive and
        // two file lines always carry it, the ini line and the two Help files only in some rounds.
        for (std::size_t nameLength = 1; nameLength <= 200; ++nameLength) {
            TUmodManifestInput input = PlainInput(std::string(nameLength, 'k'));
            input.ServerSupport = server;
            if (nameLength % 2 == 0) {
                input.Files.push_back({"Help\\" + input.PackageName + "_readme.txt", 5});
                input.Files.push_back({"Help\\" + input.PackageName + ".bmp", 9});
            }
            const std::string text = BuildSetupManifest(input, 1000);
            ASSERT_EQ(StatedSelfSize(text), text.size()) << nameLength << " " << server;
            below = below || text.size() < 1000;
            above = above || text.size() >= 1000;
        }
    }
    EXPECT_TRUE(below && above);
}

// A line break inside a value would let it start a line or section of its own, as the "[Setup]" in
// the URL case would. CR LF, a lone CR and a lone LF are all covered.
TEST(UmodManifestsTest, LineBreaksInValuesAreRefusedByName) {
    struct Case {
        void (*Set)(TUmodManifestInput&);
        const char* What;
    };
    const Case cases[] = {
        {[](TUmodManifestInput& i) { i.ProductName = "Two\r\nLines"; }, "product name"},
        {[](TUmodManifestInput& i) { i.URL = "http://x/\n[Setup]"; }, "URL"},
        {[](TUmodManifestInput& i) { i.Developer = "Me\r"; }, "developer"},
        {[](TUmodManifestInput& i) { i.Version = "1\n"; }, "version"},
        {[](TUmodManifestInput& i) { i.PackageName = "Bad\nName"; }, "package name"},
        {[](TUmodManifestInput& i) { i.ReadMePath = "Help\\x_readme.t\nxt"; }, "read-me"},
    };
    for (const auto& c : cases) {
        TUmodManifestInput input = PlainInput();
        c.Set(input);
        // Both builders must refuse each bad field, including one they do not print themselves:
        // the version is absent from the localized manifest, the developer from the setup
        // manifest.
        for (int which = 0; which < 2; ++which) {
            try {
                if (which == 0) {
                    BuildLocalizedManifest(input);
                } else {
                    BuildSetupManifest(input, 1);
                }
                ADD_FAILURE() << c.What << " accepted";
            } catch (const PelliscaError& error) {
                // The message has to say which value is at fault, not merely that one is.
                EXPECT_NE(std::string(error.what()).find(c.What), std::string::npos)
                    << error.what();
                EXPECT_NE(std::string(error.what()).find("line break"), std::string::npos);
            }
        }
    }
}

} // namespace
} // namespace pellisca
