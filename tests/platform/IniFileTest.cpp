/*
 * Checks IniFile mostly in memory: a test parses a literal text, reads or changes it by section
 * and key, and compares Text() with the exact bytes expected. Text() ends each line with CRLF
 * whatever the input used, so LF input is compared with CRLF output. Names are looked up without
 * letter case, the first of several duplicates answers, and lines that are neither section nor key
 * are carried along. The last two tests go through the disk, where a missing file loads as empty
 * but a folder or an unreadable file throws PelliscaError.
 */
#include "platform/IniFile.h"

#include "fixtures/IniSectionNames.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pellisca {
namespace {

using test::ReadText;
using test::SectionNames;
using test::TempDir;

// Already CRLF throughout and ended by a line break, so parsing and writing must give it back byte
// for byte.
const char* const ProjectText = "; made by hand\r\n"
                                "\r\n"
                                "[Project]\r\n"
                                "Model=soldier\r\n"
                                "Name= Red Army\r\n"
                                "\r\n"
                                "[abcd#2#<Red Team>John (t_0john)]\r\n"
                                "File=Skins\\a=b.bmp\r\n"
                                "; a comment=with an equals sign\r\n"
                                "not a key line\r\n"
                                "[ General ]\r\n"
                                "Empty=\r\n";

TEST(IniFile, RoundTripKeepsEveryLineAndSectionName) {
    IniFile ini = IniFile::Parse(ProjectText);
    EXPECT_EQ(ini.Text(), ProjectText);
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{
                                     "Project", "abcd#2#<Red Team>John (t_0john)", " General "}));
    // Only the first '=' splits a line: "File=Skins\a=b.bmp" is the key File with the value
    // "Skins\a=b.bmp".
    EXPECT_EQ(ini.ReadString("abcd#2#<red team>john (T_0JOHN)", "file"), "Skins\\a=b.bmp");
    // The space after '=' belongs to the value; trimming it would change the text on the next
    // save.
    EXPECT_EQ(ini.ReadString("project", "NAME"), " Red Army");
    // A key that is present but empty answers "", not the default.
    EXPECT_EQ(ini.ReadString(" General ", "Empty", "def"), "");
    // Spaces inside the brackets are part of the section name, so "General" does not find "[
    // General ]" and the default comes back.
    EXPECT_EQ(ini.ReadString("General", "Empty", "def"), "def");
    // The comment line holds an '=', yet must not turn into a key named "; a comment".
    EXPECT_FALSE(ini.FindSection("abcd#2#<Red Team>John (t_0john)")->Find("; a comment"));
}

TEST(IniFile, ReadsLfCrLfBomAndALastLineWithoutNewline) {
    struct Case {
        const char* name;
        std::string text;
    };
    // All cases hold the same two sections and keys, so one set of expectations fits them all.
    const Case cases[] = {
        {"LF", "[A]\nKey=1\n[B]\nKey=2\n"},
        {"CRLF", "[A]\r\nKey=1\r\n[B]\r\nKey=2\r\n"},
        {"no final newline", "[A]\nKey=1\n[B]\nKey=2"},
        {"BOM", "\xEF\xBB\xBF[A]\r\nKey=1\r\n[B]\r\nKey=2"},
        {"mixed", "[A]\r\nKey=1\n[B]\nKey=2\r\n"},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::Parse(c.text);
        EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"A", "B"})) << c.name;
        EXPECT_EQ(ini.ReadString("a", "key"), "1") << c.name;
        EXPECT_EQ(ini.ReadString("B", "KEY"), "2") << c.name;
        // Writing evens out the differences: the BOM is dropped, each line gets CRLF, and a last
        // line without a break gains one.
        EXPECT_EQ(ini.Text(), "[A]\r\nKey=1\r\n[B]\r\nKey=2\r\n") << c.name;
    }
}

TEST(IniFile, GeneralIsAnOrdinarySection) {
    // "[Other]" has no keys, but its header must still be written.
    const char* text = "[General]\r\nkey=v\r\n[Other]\r\n";
    IniFile ini = IniFile::Parse(text);
    EXPECT_EQ(ini.ReadString("general", "KEY"), "v");
    EXPECT_EQ(ini.Text(), text);
}

TEST(IniFile, DuplicateSectionsAndKeysAnswerWithTheFirstAndAreAllWritten) {
    IniFile ini = IniFile::Parse("[MRU]\nItem_0=a\nitem_0=b\n[mru]\nItem_0=c\n");
    EXPECT_EQ(ini.ReadString("MRU", "Item_0"), "a");
    // Of the three matching lines only the first in the first section changes. It keeps its own
    // spelling, "Item_0", though the call says "ITEM_0".
    ini.WriteString("Mru", "ITEM_0", "z");
    EXPECT_EQ(ini.Text(), "[MRU]\r\nItem_0=z\r\nitem_0=b\r\n[mru]\r\nItem_0=c\r\n");
}

TEST(IniFile, WritesReplaceAppendAndDelete) {
    IniFile ini = IniFile::Parse("[Configuration]\nLoadAnimations=1\n\n[MRU]\nItem_0=x\n");
    // False is stored as 0, in the line that is already there.
    ini.WriteBool("configuration", "loadanimations", false);
    // A new key goes after the section's last key and before the blank line, so the gap in front
    // of [MRU] stays.
    ini.WriteString("Configuration", "UnrealTournamentDirectory", "/games/ut");
    // An unknown section is added at the end of the text. The value may hold '=' because reading
    // splits at the first one only.
    ini.WriteString("New", "Key", "a=b");
    EXPECT_EQ(ini.Text(), "[Configuration]\r\nLoadAnimations=0\r\n"
                          "UnrealTournamentDirectory=/games/ut\r\n\r\n"
                          "[MRU]\r\nItem_0=x\r\n[New]\r\nKey=a=b\r\n");
    ini.DeleteKey("configuration", "LOADANIMATIONS");
    EXPECT_EQ(ini.ReadString("Configuration", "LoadAnimations", "gone"), "gone");
    ini.EraseSection("mru");
    EXPECT_FALSE(ini.HasSection("MRU"));
    EXPECT_TRUE(ini.HasSection("new"));
}

TEST(IniFile, RefusesWritesThatWouldNotReadBack) {
    IniFile ini = IniFile::Parse("[A]\nk=v\n");
    // Kept to show that a refused write changes nothing, not even by adding the section of the
    // "A\nB" case.
    const std::string before = ini.Text();
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each row would read back as something else: a line break splits the line, the key "a=b"
    // would come back as the key a with the value "b=v", "[B]" would look like a section header
    // and "; c" like a comment.
    const Case cases[] = {
        {"A", "k", "two\r\nlines"}, {"A", "a=b", "v"},  {"A", "", "v"},    {"A", "[B]", "v"},
        {"A", "; c", "v"},          {"A\nB", "k", "v"}, {"A", "k\n", "v"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), PelliscaError) << c.key;
    }
    EXPECT_EQ(ini.Text(), before);
}

TEST(IniFile, ReadBoolTakesIntegersAndFallsBackToTheDefault) {
    IniFile ini = IniFile::Parse("[C]\nOne=1\nZero=0\nTwo=2\nWord=yes\nEmpty=\n");
    // For the three numbers the default is the opposite of the expected answer, so a value that
    // was ignored would show. Any integer but 0 counts as true, here 1 and 2.
    EXPECT_TRUE(ini.ReadBool("C", "One", false));
    EXPECT_FALSE(ini.ReadBool("C", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("C", "Two", false));
    // From here on there is no integer to read: a word, an empty value, a missing key and a
    // missing section each give back the default.
    EXPECT_TRUE(ini.ReadBool("C", "Word", true));
    EXPECT_FALSE(ini.ReadBool("C", "Empty", false));
    EXPECT_TRUE(ini.ReadBool("C", "Missing", true));
    EXPECT_TRUE(ini.ReadBool("Missing", "One", true));
}

TEST(IniFile, OddLinesAreJustText) {
    const char raw[] = "\x01\x02[\xFF]x\0y=\0z\n]][[\n=\n[unclosed\n";
    // The length is passed because the array holds zero characters, at which a string built from
    // the pointer alone would end. The 1 taken off is the literal's own terminator.
    std::string garbage(raw, sizeof raw - 1);
    garbage.push_back('\0');
    garbage += "\n[Z]\n  k  =v";
    IniFile ini = IniFile::Parse(garbage);
    // Spaces around the key are ignored in the lookup, so "  k  =v" is found as k.
    EXPECT_EQ(ini.ReadString("Z", "k"), "v");
    // The first pass may change line ends, so the output is compared with its own second pass and
    // not with the input.
    IniFile again = IniFile::Parse(ini.Text());
    EXPECT_EQ(again.Text(), ini.Text());
}

TEST(IniFile, ABracketAfterControlCharactersIsNeitherSectionNorKey) {
    // Trimmed, the key would start with '[' and read back as a section.
    const std::string text = "[A]\r\n\x19\x01[B]x=1\r\nk=v\r\n";
    IniFile ini = IniFile::Parse(text);
    EXPECT_EQ(ini.Text(), text);
    EXPECT_EQ(SectionNames(ini), std::vector<std::string>{"A"});
    // The line holds an '=' but gives no key either; it is only kept as text, and the k=v below it
    // still belongs to A.
    EXPECT_FALSE(ini.FindSection("A")->Find("[B]x"));
    EXPECT_EQ(ini.ReadString("A", "k"), "v");
}

TEST(IniFile, ParsesALargeFile) {
    std::string text;
    // With this many sections, a parser whose time grew with the square of their number would make
    // the test crawl.
    for (int i = 0; i < 200000; ++i) {
        text += "[S" + std::to_string(i) + "]\nKey=" + std::to_string(i) + "\n";
    }
    IniFile ini = IniFile::Parse(text);
    ASSERT_EQ(ini.Sections().size(), 200000u);
    EXPECT_EQ(ini.Sections().back().Value("key"), "199999");
}

TEST(IniFile, LoadAndSave) {
    TempDir dir;
    // A missing file is no error: it gives an IniFile without sections.
    EXPECT_TRUE(IniFile::Load(dir / "missing.ini").Sections().empty());

    auto file = dir.Write("p.plk", "[Project]\nModel=soldier\n");
    IniFile ini = IniFile::Load(file);
    ini.WriteString("Project", "Skins", "2");
    ini.Save(file);
    // The file was written with LF and comes back with CRLF, also in the line that was not
    // touched.
    EXPECT_EQ(ReadText(file), "[Project]\r\nModel=soldier\r\nSkins=2\r\n");

    std::filesystem::create_directory(dir / "folder.ini");
    // Caught by hand because the message is checked too: it must name the path that could not be
    // loaded.
    try {
        IniFile::Load(dir / "folder.ini");
        ADD_FAILURE() << "a folder loaded as INI file";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("folder.ini"), std::string::npos) << e.what();
    }
}

// Linux: a file of no permissions; Windows: one another program holds open
// without sharing it.
TEST(IniFile, LoadOfAnUnreadableFileThrows) {
    TempDir dir;
    auto file = dir.Write("locked.ini", "[A]\nk=v\n");
#ifdef _WIN32
    // The share mode 0 refuses every other open of the file until the handle is closed.
    const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // EXPECT, not ASSERT, so that a failure still reaches CloseHandle; while the handle is open
    // the file cannot be deleted with its folder.
    EXPECT_THROW(IniFile::Load(file), PelliscaError);
    ::CloseHandle(held);
#else
    // Root may read a file whatever its mode, so Load would succeed.
    if (geteuid() == 0) {
        GTEST_SKIP() << test::RunningAsRoot();
    }
    ::chmod(file.c_str(), 0);
    EXPECT_THROW(IniFile::Load(file), PelliscaError);
    ::chmod(file.c_str(), 0644);
#endif
}

} // namespace
} // namespace pellisca
