/*
 * Checks AppendUtf8 with one code point for each encoded length from one to four bytes, and with
 * two values that are no characters and come out as U+FFFD, the bytes EF BF BD.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

TEST(AppendUtf8, EncodesEveryLengthAndRefusesNonCharacters) {
    const struct {
        char32_t Code;
        std::string Bytes;
    } cases[] = {
        {U'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD83D, "\xEF\xBF\xBD"},   // a lone surrogate half
        {0x110000, "\xEF\xBF\xBD"}, // past the last code point
    };
    for (const auto& c : cases) {
        std::string out;
        AppendUtf8(out, c.Code);
        EXPECT_EQ(out, c.Bytes) << static_cast<unsigned>(c.Code);
    }
}

} // namespace
} // namespace pellisca
