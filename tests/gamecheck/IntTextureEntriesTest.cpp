/*
 * Feeds short .int texts to ParseIntText and checks the two lists that come back: Textures, the
 * entries the game would register, and Messages, what the author of the file should be told. The
 * tests go from the reading of one line, through the choice of section and the text encoding, to
 * the limit on the section's length. An entry can appear in both lists, as when its description is
 * shortened, or in Messages alone, when the game does not see it.
 */
#include "gamecheck/IntTextureEntries.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

TEST(IntTextureEntries, KeysAreReadTheWayTheGameReadsThem) {
    struct Case {
        const char* Rule;
        const char* Line;
        const char* Name; // nullptr: not a texture entry
        const char* Description;
    };
    // Each line breaks or bends one rule of the syntax. Where an entry counts but has no
    // Description, the expected text is empty rather than the entry being refused.
    const Case cases[] = {
        {"plain", "Object=(Name=P.cmdo1,Class=Texture,Description=Blake)", "P.cmdo1", "Blake"},
        {"unquoted value ends at a blank",
         "Object=(Name=P.cmdo1,Class=Texture,Description=My Skin)", "P.cmdo1", "My"},
        {"unquoted value ends at a tab", "Object=(Name=P.cmdo1,Class=Texture,Description=My\tSkin)",
         "P.cmdo1", "My"},
        {"quoted value runs to the next quote",
         "Object=(Name=P.cmdo1,Class=Texture,Description=\"My Skin, Red\")", "P.cmdo1",
         "My Skin, Red"},
        {"unclosed quote runs to the end", "Object=(Name=P.cmdo1,Class=Texture,Description=\"Open",
         "P.cmdo1", "Open"},
        {"keys in any case", "object=(NAME=P.cmdo1,class=TEXTURE,DESCRIPTION=x)", "P.cmdo1", "x"},
        {"first occurrence of a key wins",
         "Object=(Name=P.cmdo1,Class=Texture,Description=a,Description=b)", "P.cmdo1", "a"},
        {"no brackets", "Object=Name=P.cmdo1,Class=Texture", "P.cmdo1", ""},
        {"MetaClass makes it no texture",
         "Object=(Name=P.cmdo1,Class=Texture,MetaClass=Botpack.TournamentPlayer)", nullptr, ""},
        {"another class", "Object=(Name=P.Player,Class=Class,MetaClass=Engine.Pawn)", nullptr, ""},
        {"Class=Texture inside a longer value", "Object=(Name=P.cmdo1,Class=Texture2)", nullptr,
         ""},
        {"other keys are ignored", "Preferences=(Caption=\"x\",Class=Texture)", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rule);
        const IntFileEntries entries =
            ParseIntText(std::string("[public]\r\n") + c.Line + "\r\n", "P.int");
        if (c.Name == nullptr) {
            // A refused line must leave no half-filled entry behind. Messages are not looked at in
            // this test.
            EXPECT_TRUE(entries.Textures.empty());
            continue;
        }
        ASSERT_EQ(entries.Textures.size(), 1u);
        EXPECT_EQ(entries.Textures[0].Name, c.Name);
        EXPECT_EQ(entries.Textures[0].Description, c.Description);
        // Name is split at the dot: P.cmdo1 gives package P and texture cmdo1.
        EXPECT_EQ(entries.Textures[0].Package, "P");
        EXPECT_EQ(entries.Textures[0].Texture, "cmdo1");
        EXPECT_EQ(entries.Textures[0].Line, 2);
    }
}

// An unquoted Description runs to the first blank: what the menu will show.
TEST(IntTextureEntries, AnUnquotedDescriptionWithABlankIsAWarning) {
    // A warning is due when the blank loses text. 'My Skin' shrinks to 'My', and a blank right
    // after the equals sign leaves nothing at all, which has its own wording. A blank after the
    // last word, as in 'Blake ', loses nothing and stays silent, and so does an entry that is no
    // texture. The value quoted in the message ends at the comma or the closing bracket and is
    // given without its outer blanks.
    const struct {
        const char* Line;
        const char* Warning; // nullptr: none
    } cases[] = {
        {"Object=(Name=P.cmdo1,Class=Texture,Description=My Skin)",
         "The Description 'My Skin' is not in double quotes: the game reads it only up to the "
         "first blank, so the menu shows 'My'. Write Description=\"My Skin\"."},
        {"Object=(Name=P.cmdo1,Description=Red Army Man,Class=Texture)",
         "The Description 'Red Army Man' is not in double quotes: the game reads it only up to "
         "the first blank, so the menu shows 'Red'. Write Description=\"Red Army Man\"."},
        {"Object=(Name=P.cmdo1,Class=Texture,Description=My\tSkin)",
         "The Description 'My\tSkin' is not in double quotes: the game reads it only up to the "
         "first blank, so the menu shows 'My'. Write Description=\"My\tSkin\"."},
        {"Object=(Name=P.cmdo1,Class=Texture,Description= Blake)",
         "The Description 'Blake' is not in double quotes: the game reads it as empty, and the "
         "menu does not list the entry. Write Description=\"Blake\"."},
        {"Object=(Name=P.cmdo1,Class=Texture,Description=\"My Skin\")", nullptr},
        {"Object=(Name=P.cmdo1,Class=Texture,Description=Blake)", nullptr},
        {"Object=(Name=P.cmdo1,Class=Texture,Description=Blake )", nullptr},
        {"Object=(Name=P.cmdo1,Description=Blake ,Class=Texture)", nullptr},
        {"Object=(Name=P.cmdo1,Class=Texture)", nullptr},
        {"Object=(Name=P.Man,Class=Class,MetaClass=Engine.Pawn,Description=A Man)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const IntFileEntries entries =
            ParseIntText(std::string("[Public]\r\n") + c.Line + "\r\n", "P.int");
        if (!c.Warning) {
            // Checks the whole list, so a harmless line may not produce a message of another kind
            // either.
            EXPECT_TRUE(entries.Messages.empty());
            continue;
        }
        ASSERT_EQ(entries.Messages.size(), 1u);
        EXPECT_EQ(entries.Messages[0].Level, GameCheckLevel::Warning);
        EXPECT_EQ(entries.Messages[0].Entry, "P.cmdo1");
        EXPECT_EQ(entries.Messages[0].Text, c.Warning);
    }
}

TEST(IntTextureEntries, OnlyThePublicSectionCounts) {
    // P.a stands before any section, P.b and P.d in other sections. Only P.c counts, under a
    // header with blanks inside the brackets and in capitals; the next header ends the section
    // again. Entries passed over this way give no message as long as a [Public] section exists.
    const IntFileEntries entries = ParseIntText("Object=(Name=P.a,Class=Texture)\n"
                                                "[Setup]\nObject=(Name=P.b,Class=Texture)\n"
                                                "[ PUBLIC ]\nObject=(Name=P.c,Class=Texture)\n"
                                                "[Other]\nObject=(Name=P.d,Class=Texture)\n",
                                                "P.int");
    ASSERT_EQ(entries.Textures.size(), 1u);
    EXPECT_EQ(entries.Textures[0].Name, "P.c");
    EXPECT_TRUE(entries.Messages.empty());

    // Without a [Public] section the result is an error about the file, not one for each entry.
    const IntFileEntries none = ParseIntText("[Setup]\nObject=(Name=P.b,Class=Texture)\n", "P.int");
    EXPECT_TRUE(none.Textures.empty());
    ASSERT_EQ(none.Messages.size(), 1u);
    EXPECT_EQ(none.Messages[0].Level, GameCheckLevel::Error);
    EXPECT_EQ(none.Messages[0].Text, "The file has no [Public] section: the game registers nothing "
                                     "from it. Put the Object lines under a [Public] line.");
}

TEST(IntTextureEntries, ByteOrderMarksAndUtf16) {
    // The mark must not hide the [Public] header that follows it directly: the entry is still
    // read, and the mark itself earns a note.
    const IntFileEntries utf8 =
        ParseIntText("\xEF\xBB\xBF[Public]\nObject=(Name=P.a,Class=Texture)\n", "P.int");
    ASSERT_EQ(utf8.Textures.size(), 1u);
    ASSERT_EQ(utf8.Messages.size(), 1u);
    EXPECT_EQ(utf8.Messages[0].Level, GameCheckLevel::Note);

    std::string utf16 = "\xFF\xFE";
    // Each character becomes two bytes, the low one first, as the FF FE mark announces. The text
    // ends without a line break, so the last line must be read without one too.
    for (char c : std::string("[Public]\r\nObject=(Name=P.a,Class=Texture,Description=\"\xE9\")")) {
        utf16 += c;
        utf16 += '\0';
    }
    // The last character written as U+00E9.
    utf16[utf16.size() - 6] = static_cast<char>(0xE9);
    const IntFileEntries wide = ParseIntText(utf16, "P.int");
    ASSERT_EQ(wide.Textures.size(), 1u);
    // Descriptions come back as UTF-8, where U+00E9 takes two bytes.
    EXPECT_EQ(wide.Textures[0].Description, "\xC3\xA9");

    // A surrogate pair is one character; a lone half is none.
    std::string pair = "\xFF\xFE";
    const std::string line = "[Public]\r\nObject=(Name=P.a,Class=Texture,Description=\"";
    for (char c : line) {
        pair += c;
        pair += '\0';
    }
    // The length 10 is given because the literal holds zero bytes, at the first of which a plain C
    // string would end. D83D DE00 is a pair; the second D83D is followed by the quote instead of
    // its other half. It must become the replacement character without swallowing that quote.
    pair += std::string("\x3D\xD8\x00\xDE\x3D\xD8\"\0)\0", 10);
    const IntFileEntries paired = ParseIntText(pair, "P.int");
    ASSERT_EQ(paired.Textures.size(), 1u);
    EXPECT_EQ(paired.Textures[0].Description, "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(IntTextureEntries, WhatLiesBeyondTheBufferIsCutOrLost) {
    // Each line of 100 characters takes 101 of the buffer with its terminator.
    std::string text = "[Public]\n";
    int lines = 0;
    std::size_t used = 0;
    // Adds whole lines while they fit. With the 32767 characters the messages speak of, 324 lines
    // take 32724 and leave 43. The header is not counted.
    while (used + 101 <= IntPublicBufferSize) {
        std::string line =
            "Object=(Name=P.t" + std::to_string(lines) + ",Class=Texture,Description=\"";
        // Fills up to 98 characters before the closing quote and bracket, so the line stays at 100
        // however many digits its number has.
        line += std::string(98 - line.size(), 'd') + "\")";
        text += line + "\n";
        used += 101;
        ++lines;
    }
    // The next line is cut: only its start fits.
    const std::size_t room = IntPublicBufferSize - used - 1;
    text += "Object=(Name=P.cut,Class=Texture,Description=" + std::string(200, 'x') + ")\n";
    text += "Object=(Name=P.lost,Class=Texture,Description=Lost)\n";
    const IntFileEntries entries = ParseIntText(text, "P.int");

    // The cut entry still counts, because its Name and Class lie before the cut; the one after it
    // does not.
    ASSERT_EQ(entries.Textures.size(), static_cast<std::size_t>(lines) + 1);
    EXPECT_EQ(entries.Textures.back().Name, "P.cut");
    // Only the start fits: the Description key is cut off.
    ASSERT_EQ(room, 42u);
    EXPECT_EQ(entries.Textures.back().Description, "");
    ASSERT_EQ(entries.Messages.size(), 2u);
    EXPECT_EQ(entries.Messages[0].Level, GameCheckLevel::Warning);
    EXPECT_EQ(entries.Messages[0].Entry, "P.cut");
    EXPECT_EQ(entries.Messages[0].Text,
              "The [Public] section of 'P.int' is longer than the 32767 characters the game reads: "
              "the entry on line " +
                  std::to_string(lines + 2) +
                  " is cut, the game reads only 'Object=(Name=P.cut,Class=Texture,Descripti'. "
                  "Shorten the descriptions or move entries to another package.");
    EXPECT_EQ(entries.Messages[1].Level, GameCheckLevel::Error);
    EXPECT_EQ(entries.Messages[1].Entry, "P.lost");
    EXPECT_EQ(entries.Messages[1].Text,
              "The [Public] section of 'P.int' is longer than the 32767 characters the game reads: "
              "the entry on line " +
                  std::to_string(lines + 3) +
                  " lies beyond them and the game never sees it. Shorten the descriptions or move "
                  "entries to another package.");
}

} // namespace
} // namespace pellisca
