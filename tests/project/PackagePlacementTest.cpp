/*
 * Checks how PlacePackageTextures turns the bare texture names of a package into skin, section,
 * identifier and description, with the model's parts, the class rules and the .int entries as its
 * guides. Two models cover two naming schemes: four-character skin codes followed by a section
 * digit, and skins named by a whole word. Each test keeps a table of rows that serves as input and
 * expectation at once: Names takes the texture names out of it, and ExpectRows compares the
 * placements with it in the same order. A name that fits nowhere still gets its placement, with a
 * reason.
 */
#include "project/PackagePlacement.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

// Sections as the model compiler makes them for TMale1: the fixed part, the
// face, two team parts and the portrait.
TModelo MaleModel() {
    using namespace SectionFlag;
    TModelo model;
    model.Name = "Male Commando";
    model.Prefix = "Commando";
    const std::string plain = "%SKIN%%SECTION%";
    const std::string face = "%SKIN%%SECTION%%FACE%";
    // The T_ belongs to the pattern, so the identifier of team 1 reads t_1 and the full name
    // Cmdo3T_1.
    const std::string team = "%SKIN%%SECTION%T_%TEAM%";
    model.AddPart("SKIN0", 1, 0, 0, plain, face, team, face);
    // The number and the flags share one value: the section number is combined by OR with the
    // flags that let the section take faces, teams or the portrait.
    model.AddPart("SKIN1", 2 | Face, 0, 0, plain, face, team, face);
    for (int n : {3, 4}) {
        // Part names count from 0 and section numbers from 1, so section 3 is SKIN2 and section 4
        // is SKIN3. The refusals expected below quote both.
        model.AddPart("SKIN" + std::to_string(n - 1), static_cast<std::uint32_t>(n) | Team, 0, 0,
                      plain, face, team, face);
    }
    model.AddPart("Talk Texture", 5 | Face | TalkTexture, 64, 64, plain, face, team, face);
    return model;
}

// TCow: one skin named by itself, its portrait "<skin>Face" kept out of the .int.
TModelo CowModel() {
    using namespace SectionFlag;
    TModelo model;
    model.Name = "Nali WarCow";
    model.Prefix = "TCowMesh";
    model.AddPart("SKIN", 1, 0, 0, "%SKIN%", "%SKIN%", "%SKIN%", "%SKIN%");
    // The patterns hold no %SECTION%, so the name itself has to tell the portrait from the body,
    // by the word Face after the skin.
    model.AddPart("Talk Texture", 5 | TalkTexture | NoINT, 64, 64, "%SKIN%Face", "%SKIN%Face",
                  "%SKIN%Face", "%SKIN%Face");
    return model;
}

IntTextureEntry Entry(const std::string& package, const std::string& texture,
                      const std::string& description) {
    return {package + "." + texture, package, texture, description, "x.int", 1};
}

// One row is both a texture name to place and the result expected for it. An empty Skin changes
// the meaning of Identifier, which then holds a part of the reason.
struct Row {
    std::string Texture;
    std::string Skin; // "code: description"; empty when it fits nowhere
    int Section = 0;
    std::string Identifier; // or a part of the reason
    std::string Description;
};

std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const Row& row : rows) {
        names.push_back(row.Texture);
    }
    return names;
}

// Placements are matched with rows by position, so the function must give one for each name, in
// the order given. A refused row is checked for its reason only, and the loop goes on.
void ExpectRows(const std::vector<PackagePlacement>& placements, const std::vector<Row>& rows) {
    ASSERT_EQ(placements.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const PackagePlacement& p = placements[i];
        SCOPED_TRACE(row.Texture);
        // The texture name keeps its spelling, while skin codes and identifiers are expected in
        // lower case: Cmdo2Blake gives cmdo and blake.
        EXPECT_EQ(p.Texture, row.Texture);
        if (row.Skin.empty()) {
            EXPECT_FALSE(p.Placed());
            EXPECT_NE(p.Reason.find(row.Identifier), std::string::npos) << p.Reason;
            continue;
        }
        EXPECT_TRUE(p.Placed()) << p.Reason;
        EXPECT_EQ(p.SkinCode + ": " + p.SkinDescription, row.Skin);
        EXPECT_EQ(p.Section, row.Section);
        EXPECT_EQ(p.Identifier, row.Identifier);
        EXPECT_EQ(p.Description, row.Description);
    }
}

TEST(PackagePlacement, FourCharacterBasesGiveSkinsSectionsTeamsAndFaces) {
    const TModelo model = MaleModel();
    TPlayerClassRules rules;
    ASSERT_TRUE(FindStockClassRules("TMale1", rules));
    const std::vector<IntTextureEntry> entries = {
        Entry("CommandoSkinsX", "Cmdo1", "Commander"),
        Entry("CommandoSkinsX", "Cmdo2Blake", "Blake the Bold"),
        Entry("CommandoSkinsX", "Cmdo3T_1", ""),
    };
    // Cmdo2Blake splits into the code cmdo, section 2 and the face blake. The skin's name comes
    // from the entry Cmdo1, the face's from Cmdo2Blake, and cmdo5Blake, which has no entry, shares
    // both. The face Mike has no entry, so its name is made from the texture's own.
    const std::vector<Row> rows = {
        {"Cmdo1", "cmdo: Commander", 1, "", "< Default >"},
        {"Cmdo2", "cmdo: Commander", 2, "", "< Default >"},
        {"Cmdo2Blake", "cmdo: Commander", 2, "blake", "< Default >Blake the Bold"},
        {"cmdo5Blake", "cmdo: Commander", 5, "blake", "< Default >Blake the Bold"},
        {"Cmdo3T_1", "cmdo: Commander", 3, "t_1", "<Blue Team>"},
        {"cmdo4t_3", "cmdo: Commander", 4, "t_3", "<Gold Team>"},
        // A base the .int does not list is a skin named by its code.
        {"abcd1", "abcd: abcd", 1, "", "< Default >"},
        {"abcd2Mike", "abcd: abcd", 2, "mike", "< Default >Mike"},
        {"cmdo9", "", 0, "the model has no section 9", ""},
        {"cmdo1T_0", "", 0, "section 1 (SKIN0) of the model takes no team textures", ""},
        {"cmdo3Mike", "", 0, "section 3 (SKIN2) of the model takes no faces ('Mike'", ""},
        {"cmdoX", "", 0, "5th character of the name is not a section digit", ""},
        {"Gib", "", 0, "does not begin with a 4-character skin code", ""},
    };
    ExpectRows(PlacePackageTextures(model, rules, Names(rows), entries), rows);
}

TEST(PackagePlacement, OneSkinClassesTakeTheirEntriesAsSkins) {
    const TModelo model = CowModel();
    TPlayerClassRules rules;
    ASSERT_TRUE(FindStockClassRules("TCow", rules));
    const std::vector<IntTextureEntry> entries = {
        Entry("TCowMeshSkinsX", "WarCow", "War Cow"),
        Entry("TCowMeshSkinsX", "Atomic", ""),
        Entry("TCowMeshSkinsX", "T_cow_0", ""),
    };
    // The order of the rows matters: warcow-face takes section 5 first, so WarCowFace is refused.
    // An entry without a description, like Atomic, gives a skin named by the texture. T_cow_0 is
    // refused although the .int lists it, and cowpack because it does not.
    const std::vector<Row> rows = {
        {"WarCow", "warcow: War Cow", 1, "", "< Default >"},
        {"warcow-face", "warcow: War Cow", 5, "", "< Default >"},
        // The portrait under both of the game's names: the first one holds.
        {"WarCowFace", "", 0, "already takes 'warcow-face'", ""},
        {"Atomic", "atomic: Atomic", 1, "", "< Default >"},
        {"T_cow_0", "", 0, "a team texture", ""},
        {"cowpack", "", 0, "no skin of the .int gives this name", ""},
    };
    ExpectRows(PlacePackageTextures(model, rules, Names(rows), entries), rows);
}

} // namespace
} // namespace pellisca
