/*
 * Checks how the name table of a package hands out indices, picks flags and refuses bad names.
 * Adding a name returns its position, and that position stays valid because later names go to the
 * end. Lookup ignores case, while the default flags depend on the exact spelling, so whichever
 * spelling comes first decides the flags of the shared entry.
 */
#include "writers/UtxNames.h"

#include "platform/Error.h"

#include <gtest/gtest.h>
#include <string>

namespace pellisca {
namespace {

// Three flag values occur. Each includes 0x00070010; the listed engine names add 0x04000000, and
// four of them 0x400 as well. "Palette" gets the plain value, as do "none" and "CORE" because of
// their case.
TEST(UtxNamesTest, DefaultFlagsFollowTheExactText) {
    struct Case {
        const char* Text;
        std::uint32_t Flags;
    };
    const Case cases[] = {
        {"None", 0x04070410u},    {"Color", 0x04070410u},   {"Package", 0x04070410u},
        {"Class", 0x04070410u},   {"Core", 0x04070010u},    {"Engine", 0x04070010u},
        {"Texture", 0x04070010u}, {"Palette", 0x00070010u}, {"none", 0x00070010u},
        {"CORE", 0x00070010u},    {"abcd", 0x00070010u},    {"", 0x00070010u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultNameFlags(c.Text), c.Flags) << c.Text;
    }
}

TEST(UtxNamesTest, NewNamesAreAppendedInOrderWithTheirFlags) {
    TUtxNames names;
    EXPECT_EQ(names.AddName("MySkins"), 0);
    EXPECT_EQ(names.AddName("None"), 1);
    EXPECT_EQ(names.AddName("Texture"), 2);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names.Entries()[1].Text, "None");
    EXPECT_EQ(names.Entries()[1].Flags, 0x04070410u);
    EXPECT_EQ(names.Entries()[2].Flags, 0x04070010u);
    EXPECT_EQ(names.Find("texture"), 2);
    EXPECT_EQ(names.Find("Palette"), -1);
}

TEST(UtxNamesTest, ANameDifferingOnlyInCaseReusesTheFirstEntry) {
    TUtxNames names;
    const int red = names.AddName("red");
    EXPECT_EQ(names.AddName("RED"), red);
    EXPECT_EQ(names.AddName("Red"), red);
    EXPECT_EQ(names.Count(), 1);
    // The first spelling is kept, with the flags it got.
    EXPECT_EQ(names.Text(red), "red");

    // "none" first: the later exact "None" is the same entry, flags unchanged.
    const int none = names.AddName("none");
    EXPECT_EQ(names.AddName("None"), none);
    EXPECT_EQ(names.Entries()[static_cast<std::size_t>(none)].Flags, 0x00070010u);
}

TEST(UtxNamesTest, TheLongestStorableNameIsAcceptedAndALongerOneRefusedByName) {
    TUtxNames names;
    const std::string longest(kMaxUtxNameLength, 'a');
    EXPECT_EQ(names.AddName(longest), 0);

    // Five characters over the limit, and different from the stored name, so it cannot be taken
    // for a repeat.
    const std::string tooLong = "Skins" + std::string(kMaxUtxNameLength, 'b');
    try {
        names.AddName(tooLong);
        FAIL() << "an over-long name was accepted";
    } catch (const PelliscaError& error) {
        EXPECT_NE(std::string(error.what()).find(tooLong), std::string::npos) << error.what();
    }
    EXPECT_EQ(names.Count(), 1);
}

TEST(UtxNamesTest, ANameWithAZeroByteIsRefused) {
    TUtxNames names;
    // The explicit length keeps the bytes after the zero; from the bare literal the string would
    // end at "ab".
    EXPECT_THROW(names.AddName(std::string("ab\0cd", 5)), PelliscaError);
    EXPECT_EQ(names.Count(), 0);
}

} // namespace
} // namespace pellisca
