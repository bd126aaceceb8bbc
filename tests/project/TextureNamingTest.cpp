/*
 * Pins down how texture names are built from a format, skin code, section, team and face, and how
 * identifiers, labels and descriptions convert into one another. Token expansion and team digits
 * come first, then GetTextureName, which chooses a format from the model by what the identifier
 * holds. The last tests cover skin codes, both forming one and refusing one. Most checks are table
 * rows that print their input on failure, and no test depends on another.
 */
#include "project/TextureNaming.h"

#include "fixtures/ProjectBuilder.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

struct ExpandCase {
    const char* Format;
    const char* Section;
    int Team; // the number a name carries; -1 for none
    const char* Face;
    const char* Expected;
};

TEST(ExpandNameFormat, TokensAsTheModelFilesUseThem) {
    // The section 0 token is the section less one, so "2" gives 1, and text that is no number
    // gives 0. The first four token cuts the face to four characters or fills it up with 1s:
    // "johnny" gives "john", "jo" gives "jo11". Unknown and empty tokens vanish, while a known
    // token without its closing percent sign still expands at the end.
    const ExpandCase cases[] = {
        {"%SKIN%%SECTION%", "2", -1, "", "abcd2"},
        {"%SKIN%%SECTION0%T_%TEAM%%FACE%", "2", 1, "john", "abcd1T_1john"},
        {"%SKIN%%SECTION%%FACE%", "2", -1, "jo", "abcd2jo"},
        {"%FIRSTFOUR%", "2", -1, "jo", "jo11"},
        {"%FIRSTFOUR%", "2", -1, "", "1111"},
        {"%FIRSTFOUR%", "2", -1, "johnny", "john"},
        {"%skin%", "2", -1, "", "abcd"},
        {"a%FOO%b", "2", -1, "", "ab"},
        {"a%%b", "2", -1, "", "ab"},
        {"%SKIN%tail", "2", -1, "", "abcdtail"},
        {"%SECTION0%", "1", -1, "", "0"},
        {"%SECTION0%-%SECTION%", "2", -1, "", "1-2"},
        {"%SECTION0%", "x", -1, "", "0"},
        {"%TEAMNAME%", "1", 0, "", "Red"},
        {"%TEAMNAME%", "1", 1, "", "Blue"},
        {"%TEAMNAME%", "1", 2, "", "Green"},
        {"%TEAMNAME%", "1", 3, "", "Gold"},
        {"x%TEAMNAME%x", "1", 4, "", "xx"},
        {"%TEAM%", "1", -1, "", "-1"},
        {"%TeamName%%Face%", "1", 3, "ann", "Goldann"},
        {"end%SKIN", "1", -1, "", "endabcd"},
        {"plain", "1", -1, "", "plain"},
    };
    for (const ExpandCase& c : cases) {
        // The cast lets a row carry numbers outside the four teams: 4 has no team name and expands
        // to nothing, while -1 is still printed by the team number token.
        EXPECT_EQ(
            ExpandNameFormat(c.Format, "abcd", c.Section, static_cast<TextureTeam>(c.Team), c.Face),
            c.Expected)
            << c.Format << " section " << c.Section;
    }
}

// The team of a name's digit: the four teams, another digit kept as its
// number, anything else none.
TEST(TextureTeam, DigitsGiveTeamsAndLabels) {
    const struct {
        char Digit;
        int Number;
        const char* Label;
    } cases[] = {
        {'0', 0, "<Red Team>"},  {'1', 1, "<Blue Team>"}, {'2', 2, "<Green Team>"},
        {'3', 3, "<Gold Team>"}, {'7', 7, "< Default >"}, {'x', -1, "< Default >"},
    };
    // Having a team and having a team label are different things: '7' counts as a team and keeps
    // its number, yet is labelled as default.
    for (const auto& c : cases) {
        const TextureTeam team = TeamOfDigit(c.Digit);
        EXPECT_EQ(TeamNumber(team), c.Number) << c.Digit;
        EXPECT_EQ(IsTeam(team), c.Number >= 0) << c.Digit;
        EXPECT_EQ(LabelOfTeam(team), c.Label) << c.Digit;
    }
    // The digit counts only after the t_ prefix; a bare face name has no team.
    EXPECT_EQ(ParseIdentifier("t_7john").Team, TeamOfDigit('7'));
    EXPECT_EQ(ParseIdentifier("john").Team, TextureTeam::None);
}

TEST(GetTextureName, FormatChosenByTeamAndFace) {
    auto model = test::MakeTestModel();
    const struct {
        const char* Section;
        const char* Identifier;
        const char* Expected;
    } cases[] = {
        {"2", "", "abcd2"},       {"2", "t_1john", "abcd1T_1john"}, {"2", "jo", "abcd2jo"},
        {"2", "t_0", "abcd2T_0"}, {"3", "T_3", "abcd3T_3"},         {"1", "t_x", "abcd1"},
        {"1", "t_", "abcd1"},
    };
    // With "t_1john" in section 2 the name uses the section less one, giving abcd1T_1john, but
    // "t_0" without a face keeps the 2. "t_x" and "t_" carry no digit, so they end as the plain
    // abcd1.
    for (const auto& c : cases) {
        EXPECT_EQ(GetTextureName(*model, "abcd", c.Section, c.Identifier), c.Expected)
            << c.Identifier;
    }
}

TEST(GetTextureName, UnknownSectionIsAnErrorNotACrash) {
    auto model = test::MakeTestModel();
    // A number the model lacks and a text that is no number must fail the same way, so a caller
    // has one exception type to catch.
    EXPECT_THROW(GetTextureName(*model, "abcd", "9", ""), PelliscaError);
    EXPECT_THROW(GetTextureName(*model, "abcd", "x", ""), PelliscaError);
}

TEST(TextureNaming, IdentifiersAndLabels) {
    // Inner blanks go too, not just the outer ones.
    EXPECT_EQ(StripSpacesLower(" John  Smith "), "johnsmith");
    EXPECT_EQ(StripSpacesLower("ABC"), "abc");

    const struct {
        const char* Label;
        const char* Prefix;
    } prefixes[] = {{"< Default >", ""},
                    {"<Red Team>", "t_0"},
                    {"<Blue Team>", "t_1"},
                    {"<Green Team>", "t_2"},
                    {"<Gold Team>", "t_3"}};
    for (const auto& c : prefixes) {
        EXPECT_EQ(IdentifierPrefixOfLabel(c.Label), c.Prefix);
        // The way back with a face appended: the default label has an empty prefix, so plain
        // "john" must lead to it.
        EXPECT_EQ(LabelOfIdentifier(std::string(c.Prefix) + "john"), c.Label);
    }
    EXPECT_EQ(LabelOfIdentifier("T_1"), "<Blue Team>");
    EXPECT_EQ(LabelOfIdentifier("t_4"), "< Default >");
    EXPECT_EQ(LabelOfIdentifier("john"), "< Default >");

    EXPECT_EQ(FaceOfDescription("<Red Team>John"), "John");
    EXPECT_EQ(FaceOfDescription("< Default >"), "");
    EXPECT_EQ(FaceOfDescription("John"), "John");
    EXPECT_EQ(LabelOfDescription("<Red Team>John"), "<Red Team>");
    // A description without a label gives an empty string here, whereas LabelOfIdentifier answers
    // with the default label.
    EXPECT_EQ(LabelOfDescription("John"), "");
}

TEST(TextureNaming, CaptionsAndSkinCodes) {
    EXPECT_EQ(NodeCaption("<Red Team>John", "t_0john"), "<Red Team>John (t_0john)");

    const struct {
        const char* Code;
        const char* Description;
        const char* Expected;
    } codes[] = {{"", "Tournament", "tour"},
                 {"", "NewSkin", "news"},
                 {" Wxyz ", "Any", "wxyz"},
                 {"R2d2", "Any", "r2d2"},
                 {"", "R2-D2", "r2-d"}};
    // A typed code wins over the description and is trimmed and lowercased. Forming a code does
    // not validate it: "R2-D2" yields "r2-d", which SkinCodeRefusal turns down in the next test.
    for (const auto& c : codes) {
        EXPECT_EQ(FormSkinCode(c.Code, c.Description), c.Expected)
            << c.Code << "/" << c.Description;
    }
}

// The game takes a skin's first 4 characters as its code: nothing pads a
// shorter one.
TEST(TextureNaming, SkinCodesOfOtherThanFourLettersOrDigitsAreRefused) {
    const std::string rule = "The skin code must be 4 characters, letters or digits";
    const std::string fromDescription =
        rule + ". With no code typed it is the description's first 4 characters, and ";
    const struct {
        const char* Code;
        const char* Description;
        // Empty when the code is accepted. A typed code is judged alone, so "My Skin" does no harm
        // beside " Wxyz ", whose outer blanks are not counted.
        std::string Refusal;
    } codes[] = {
        {"abcd", "Any", ""},
        {"", "Tournament", ""},
        {" Wxyz ", "My Skin", ""},
        {"AB", "Red", rule + ": \"AB\" has 2."},
        {"abcde", "Red", rule + ": \"abcde\" has 5."},
        {"a bc", "Red", rule + ": \"a bc\" holds a blank."},
        {"ab_c", "Red", rule + ": \"ab_c\" holds \"_\"."},
        {"", "Red", fromDescription + "\"Red\" has only 3: type a code."},
        {"", "", fromDescription + "\"\" has only 0: type a code."},
        {"", "My Skin",
         fromDescription + "\"My Skin\" begins with \"My S\", which holds a blank: type a code."},
        {"", "R2-D2",
         fromDescription + "\"R2-D2\" begins with \"R2-D\", which holds \"-\": type a code."},
    };
    // The message depends on where the code came from: a typed one is quoted with its length or
    // bad character, while a description is quoted with its first four characters, or with its
    // length if it is shorter.
    for (const auto& c : codes) {
        EXPECT_EQ(SkinCodeRefusal(c.Code, c.Description), c.Refusal)
            << c.Code << "/" << c.Description;
    }
}

} // namespace
} // namespace pellisca
