/*
 * Checks the text helpers: splitting, number parsing and formatting, ASCII comparison without
 * letter case, and adding context to an exception. Most tests run a table of inputs and print the
 * input when a row fails. Parsing and formatting are also checked against each other, as a float
 * written by FormatFloatShortest must come back unchanged from ParseFloatDef.
 */
#include "platform/Strings.h"

#include "platform/Error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pellisca {
namespace {

TEST(GetField, SplitsAtTheDelimiter) {
    struct Case {
        const char* s;
        char delimiter;
        int index;
        const char* expected;
    };
    // Fields count from 0. An index that is negative or past the last field gives "", the same
    // answer as an empty field, so a caller cannot tell them apart. Without a delimiter, field 0
    // is the whole text.
    const Case cases[] = {
        {"64x32", 'x', 0, "64"}, {"64x32", 'x', 1, "32"}, {"64x32", 'x', 2, ""},
        {"a|b|c", '|', 2, "c"},  {"a|b|c", '|', 1, "b"},  {"64", 'x', 0, "64"},
        {"64", 'x', 1, ""},      {"", 'x', 0, ""},        {"a||c", '|', 1, ""},
        {"a||c", '|', 2, "c"},   {"|a", '|', 0, ""},      {"a|", '|', 1, ""},
        {"a|b", '|', -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetField(c.s, c.delimiter, c.index), c.expected)
            << "GetField('" << c.s << "', '" << c.delimiter << "', " << c.index << ")";
    }
}

TEST(GetFieldRest, GivesEverythingAfterTheDelimiter) {
    struct Case {
        const char* s;
        char delimiter;
        int index;
        const char* expected;
    };
    // The index says after which delimiter to start, and later delimiters stay in the result:
    // "a|b|c" gives "b|c" for 0 and "c" for 1. Text without that delimiter gives "", not the whole
    // text.
    const Case cases[] = {
        {"CustomModels\\Foo.plke|Model", '|', 0, "Model"},
        {"a|b|c", '|', 0, "b|c"},
        {"a|b|c", '|', 1, "c"},
        {"a|b|c", '|', 2, ""},
        {"abc", '|', 0, ""},
        {"a|", '|', 0, ""},
        {"", '|', 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFieldRest(c.s, c.delimiter, c.index), c.expected)
            << "GetFieldRest('" << c.s << "', '" << c.delimiter << "', " << c.index << ")";
    }
}

TEST(SplitString, KeepsEmptyPiecesSoKSeparatorsGiveKPlusOnePieces) {
    struct Case {
        const char* s;
        const char* separator;
        std::vector<std::string> expected;
    };
    // The separator is matched as a whole string: "a<>b<><>c" holds three of them and gives four
    // pieces, the third one empty. An empty text gives one empty piece, not none.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"Front;0;0;2000", ";", {"Front", "0", "0", "2000"}},
        {"a<>b<><>c", "<>", {"a", "b", "", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list;
        SplitString(c.s, c.separator, list);
        EXPECT_EQ(list, c.expected) << "SplitString('" << c.s << "', '" << c.separator << "')";
    }
}

TEST(SplitString, AppendsToWhatTheListHolds) {
    std::vector<std::string> list{"kept"};
    // The list is not cleared first, so a caller who reuses one must empty it to get only the new
    // pieces.
    SplitString("x;y", ";", list);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(ParseFloatDef, AcceptsPointAndCommaAsDecimalPoint) {
    struct Case {
        const char* text;
        float def;
        float expected;
    };
    // Spaces around the number are ignored, and digits may be missing on one side of the point.
    // The default is used only for empty or blank text.
    const Case cases[] = {
        {"1,5", 0.0f, 1.5f},       {"1.5", 0.0f, 1.5f}, {"", 7.0f, 7.0f},
        {"-2000", 0.0f, -2000.0f}, {"+3", 0.0f, 3.0f},  {" 0.25 ", 0.0f, 0.25f},
        {",5", 0.0f, 0.5f},        {"2.", 0.0f, 2.0f},  {"1e3", 0.0f, 1000.0f},
        {"  ", 4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ParseFloatDef(c.text, c.def), c.expected) << "'" << c.text << "'";
    }
}

TEST(ParseFloatDef, RejectsTextThatIsNotANumberNamingTheValue) {
    // Bad text must throw and not fall back to the default. Some of these, such as "nan", "inf"
    // and "0x10", would pass through strtof; "1e999" has the right form but is too large for a
    // float.
    const char* bad[] = {"abc", "1.5x", "1.2.3", "1,5,0", "--1",  "+-1",
                         "-",   "nan",  "inf",   "1e999", "0x10", "1 5"};
    for (const char* text : bad) {
        try {
            ParseFloatDef(text, 0.0f);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const PelliscaError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(TryParseInt, AcceptsOnlyWholeIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"2", true, 2},    {" -1 ", true, -1},  {"+7", true, 7},   {"", false, 0},
        {"1.5", false, 0}, {"12abc", false, 0}, {"abc", false, 0}, {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // A value that no row contains, so the check below shows that a failed parse leaves the
        // variable alone. The 0 in the failing rows is not compared.
        int value = 12345;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : 12345) << "'" << c.text << "'";
    }
}

TEST(FormatFloatShortest, ReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* expected;
    };
    // As few digits as still give the same float: 0.1f is "0.1", not its longer exact decimal
    // value.
    const Case cases[] = {
        {1.0f, "1"},         {1.5f, "1.5"}, {0.125f, "0.125"},
        {-2000.0f, "-2000"}, {0.1f, "0.1"}, {0.0f, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloatShortest(c.value), c.expected);
    }
    // Compared with EXPECT_EQ, because EXPECT_FLOAT_EQ would let small rounding differences pass.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.789f, -0.0001f, 3.4e38f, 1e-30f}) {
        EXPECT_EQ(ParseFloatDef(FormatFloatShortest(value), 0.0f), value) << value;
    }
}

TEST(FormatFixed, UsesAPointWhateverTheLocale) {
    EXPECT_EQ(FormatFixed(2000.0, 2), "2000.00");
    EXPECT_EQ(FormatFixed(-0.5, 2), "-0.50");
    EXPECT_EQ(FormatFixed(1.0 / 3.0, 5), "0.33333");
    // 2.5 lies exactly halfway, and the tie goes to the even digit.
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    // The largest double has 309 digits before the point; with the point and two decimals that
    // makes 312 characters, so a short fixed buffer would not do.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 2).size(), 312u);
}

TEST(LetterCase, ComparesAsciiWithoutCase) {
    EXPECT_TRUE(SameText("BotPack.u", "botpack.U"));
    EXPECT_FALSE(SameText("BotPack", "BotPack.u"));
    EXPECT_TRUE(StartsWithText("ModelInfo", "model"));
    // The text is shorter than the prefix, so the comparison must not run past its end.
    EXPECT_FALSE(StartsWithText("Mod", "model"));
    EXPECT_TRUE(EndsWithText("Foo.PLKEZ", ".plkez"));
    EXPECT_EQ(ToLower("T_Red"), "t_red");
    EXPECT_EQ(ToUpper("textureis128x128"), "TEXTUREIS128X128");
    // Tabs and line breaks go as well as spaces, but the space between the words stays.
    EXPECT_EQ(Trim("\t  Body Armour \r\n"), "Body Armour");
    EXPECT_EQ(Trim("   "), "");
}

TEST(RethrowWithContext, PutsTheOperationsNameInFront) {
    try {
        try {
            throw PelliscaError("'x' is not a valid floating point value");
        } catch (...) {
            // Takes no exception as argument: it works on the one being handled, so it must be
            // called inside a catch block.
            RethrowWithContext("FormCreate");
        }
    } catch (const PelliscaError& e) {
        EXPECT_STREQ(e.what(), "FormCreate: 'x' is not a valid floating point value");
    }
    try {
        try {
            // Another standard exception also comes out as a PelliscaError, with its own text
            // behind the context.
            throw std::runtime_error("boom");
        } catch (...) {
            RethrowWithContext("LoadObject");
        }
    } catch (const PelliscaError& e) {
        EXPECT_STREQ(e.what(), "LoadObject: boom");
    }
}

} // namespace
} // namespace pellisca
