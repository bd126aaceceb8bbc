#include "platform/IniFile.h"
#include "platform/Windows1252.h"

#include <gtest/gtest.h>
#include <string>

namespace pellisca {
namespace {

// Every byte of the code page, decoded and encoded again, is the byte it was.
TEST(Windows1252, EveryByteComesBackAsItWas) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);

    const struct {
        const char* Windows;
        const char* Utf8;
    } cases[] = {
        {"Jos\xE9", "Jos\xC3\xA9"},   // é
        {"\x80 5", "\xE2\x82\xAC 5"}, // the euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // free bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.Windows), c.Utf8) << c.Utf8;
        EXPECT_EQ(Utf8ToWindows1252(c.Utf8), c.Windows) << c.Utf8;
    }
    // Characters the code page lacks have no Windows text.
    EXPECT_FALSE(Utf8ToWindows1252("\xE6\x97\xA5")); // 日
    EXPECT_FALSE(Utf8ToWindows1252("\xC2\x80"));     // U+0080 is no byte of it
    EXPECT_FALSE(Utf8ToWindows1252("broken \xC3"));  // not UTF-8 at all
}

TEST(Windows1252, Utf8CheckRefusesMalformedSequences) {
    for (const char* bad : {"\xE9t\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xE2\x82", "\xFF"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
    for (const char* good : {"", "plain", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    }
}

// A project file written on Windows: read as Windows text, held as UTF-8,
// and written back byte for byte; an edit keeps the encoding.
TEST(IniFileWindowsText, ReadsWindowsTextAndWritesItBackTheWayItWasRead) {
    const std::string windows = "[General]\r\n"
                                "Model=soldier\r\n"
                                "UMODDeveloper=Jos\xE9 M\xFCller\r\n"
                                "[Groups]\r\n"
                                "redx=Ca\xF1\x61 \x93roja\x94\r\n"
                                "[redx#1#< Default > ()]\r\n"
                                "Filename=Skins\\Pi\xF1\x61.bmp\r\n";
    IniFile ini = IniFile::Parse(windows);
    EXPECT_EQ(ini.Encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(ini.ReadString("General", "UMODDeveloper"), "Jos\xC3\xA9 M\xC3\xBCller");
    EXPECT_EQ(ini.ReadString("Groups", "redx"), "Ca\xC3\xB1"
                                                "a \xE2\x80\x9Croja\xE2\x80\x9D");
    EXPECT_EQ(ini.ReadString("redx#1#< Default > ()", "Filename"), "Skins\\Pi\xC3\xB1"
                                                                   "a.bmp");
    EXPECT_EQ(ini.Text(), windows);

    ini.WriteString("General", "UMODURL", "http://caf\xC3\xA9.example");
    EXPECT_NE(ini.Text().find("UMODURL=http://caf\xE9.example\r\n"), std::string::npos);

    // A character Windows text cannot hold: the whole file becomes UTF-8
    // rather than lose it.
    ini.WriteString("General", "UMODProductName", "\xE6\x97\xA5");
    const std::string text = ini.Text();
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_NE(text.find("UMODDeveloper=Jos\xC3\xA9 M\xC3\xBCller\r\n"), std::string::npos);
    EXPECT_NE(text.find("UMODProductName=\xE6\x97\xA5\r\n"), std::string::npos);

    // UTF-8 files stay UTF-8.
    const IniFile utf8 = IniFile::Parse("[A]\r\nName=Jos\xC3\xA9\r\n");
    EXPECT_EQ(utf8.Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(utf8.Text(), "[A]\r\nName=Jos\xC3\xA9\r\n");
}

} // namespace
} // namespace pellisca
