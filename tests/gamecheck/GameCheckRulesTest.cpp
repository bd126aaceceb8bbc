/*
 * Checks the skin rules of the game check, one broken package at a time. Short word lists describe
 * the textures and the .int entries; helpers turn them into a package and its .int in a temporary
 * folder, and CheckSkinPackage returns skins, loads and messages. A complete Commando skin comes
 * first and must give no error or warning. The table in the last test then mostly changes one
 * thing in such a complete set and expects one message with its exact level, entry and wording.
 */
#include "fixtures/SkinPackageFiles.h"
#include "gamecheck/GameCheck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace pellisca {
namespace {

using test::SkinTexture;
using test::TempDir;
using test::Textures;

// "cmdo1:Commando cmdo2" -> the [Public] section with one Object line each.
std::string IntText(const std::string& package, std::string_view entries) {
    std::string text = "[Public]\r\n";
    std::istringstream words{std::string(entries)};
    // Words end at blanks, so a Description written this way cannot contain one.
    for (std::string word; words >> word;) {
        const std::size_t colon = word.find(':');
        // Without a colon, find gives npos and substr takes the whole word.
        const std::string name = word.substr(0, colon);
        // A name that already has a dot keeps its own package: CommandoOther.cmdo9 stays as it is,
        // while cmdo1 becomes CommandoTest.cmdo1. That is how an entry of a foreign package gets
        // into the file.
        text += "Object=(Name=" + (name.find('.') == std::string::npos ? package + "." : "") +
                name + ",Class=Texture";
        // Decided by the colon and not by the text after it: an entry without a colon gets no
        // Description field at all, which is what keeps it from being taken for a skin or a face.
        if (colon != std::string::npos) {
            text += ",Description=" + word.substr(colon + 1);
        }
        text += ")\r\n";
    }
    return text;
}

// An unknown class fails the test with its name, but the function still returns, with rules that
// were not filled in.
TPlayerClassRules Stock(const std::string& name) {
    TPlayerClassRules rules;
    EXPECT_TRUE(FindStockClassRules(name, rules)) << name;
    return rules;
}

// Added to failed expectations, so that the log shows what the check did say. The level is printed
// as its number in the enumeration.
std::string Describe(const GameCheckResult& result) {
    std::string text;
    for (const auto& m : result.Messages) {
        text += std::to_string(static_cast<int>(m.Level)) + " [" + m.Entry + "] " + m.Text + "\n";
    }
    return text;
}

// A complete set for TMale1. The digit after the base cmdo is the slot plus 1: cmdo1 is slot 0 and
// cmdo2 the face slot 1, with cmdo2Blake for the face Blake. cmdo5Blake is the portrait. Only
// slots 2 and 3 change with the team, hence T_0 to T_3 on cmdo3 and cmdo4 alone.
constexpr const char* CommandoTextures =
    "cmdo1 cmdo2 cmdo3 cmdo4 cmdo2Blake cmdo5Blake cmdo3T_0 cmdo3T_1 cmdo3T_2 cmdo3T_3 cmdo4T_0 "
    "cmdo4T_1 cmdo4T_2 cmdo4T_3";
constexpr const char* CommandoEntries = "cmdo1:Commando cmdo2 cmdo3 cmdo4 cmdo2Blake:Blake";

// Writes the package and its .int under the same name and checks them. The folder belongs to the
// caller, so it is still there while the files are read.
GameCheckResult Check(const TempDir& dir, const std::string& package, const std::string& textures,
                      const std::string& entries, const TPlayerClassRules& rules) {
    GameCheckInput input;
    input.Package =
        test::WriteSkinPackage(dir, package, Textures(textures), IntText(package, entries));
    input.Rules = rules;
    return CheckSkinPackage(input);
}

TEST(GameCheck, ACompleteSkinListsItsFaceAndLoadsEveryTeam) {
    TempDir dir;
    const auto result =
        Check(dir, "CommandoTest", CommandoTextures, CommandoEntries, Stock("TMale1"));
    EXPECT_EQ(result.Count(GameCheckLevel::Error), 0) << Describe(result);
    EXPECT_EQ(result.Count(GameCheckLevel::Warning), 0) << Describe(result);
    ASSERT_EQ(result.Skins.size(), 1u);
    EXPECT_EQ(result.Skins[0].Label, "Commando");
    EXPECT_EQ(result.Skins[0].Value, "CommandoTest.cmdo");
    ASSERT_EQ(result.Skins[0].Faces.size(), 1u);
    EXPECT_EQ(result.Skins[0].Faces[0].Label, "Blake");
    EXPECT_EQ(result.Skins[0].Faces[0].Value, "CommandoTest.Blake");
    // No face and Blake, five teams, four slots and the portrait.
    ASSERT_EQ(result.Loads.size(), 2u * 5u * 5u);
    // Finds the load for one face, team and slot. An empty face means none chosen, and "none"
    // means no team. When there is no such load the test is marked as failed, but an empty
    // GameLoad is returned so that the other rows are still compared.
    const auto row = [&](const char* face, const char* team, const char* slot) {
        for (const GameLoad& load : result.Loads) {
            if (load.Face == face && load.Team == team && load.Slot == slot) {
                return load;
            }
        }
        ADD_FAILURE() << face << " " << team << " " << slot;
        return GameLoad{};
    };
    // Slot 2 reads texture 3, and blue is team 1, which gives cmdo3T_1. Without a team the suffix
    // falls away, as in the rows for "none".
    EXPECT_EQ(row("CommandoTest.Blake", "blue", "2").Texture, "CommandoTest.cmdo3T_1");
    EXPECT_EQ(row("CommandoTest.Blake", "none", "1").Texture, "CommandoTest.cmdo2Blake");
    // The portrait keeps the face's name and takes no team suffix, even for gold.
    EXPECT_EQ(row("CommandoTest.Blake", "gold", "portrait").Texture, "CommandoTest.cmdo5Blake");
    EXPECT_TRUE(row("CommandoTest.Blake", "gold", "portrait").Found);
    EXPECT_EQ(row("", "none", "3").Texture, "CommandoTest.cmdo4");
    // Without a face no portrait is found, yet the check above counted no warning: a missing
    // portrait matters only for a face.
    EXPECT_FALSE(row("", "none", "portrait").Found);
    EXPECT_EQ(GameCheckSummary(result, Stock("TMale1")),
              "The game lists 1 skin with 1 face for Commando");
}

// The game check reads the package's .int as the game does and says so.
TEST(GameCheck, AnUnquotedDescriptionWithABlankIsListedCut) {
    TempDir dir;
    std::string text = IntText("CommandoTest", CommandoEntries);
    const std::string description = "Description=Commando";
    // Patched in afterwards because IntText would split "Red Commando" into two words. The first
    // match is the entry of cmdo1, the first one in the list.
    text.replace(text.find(description), description.size(), "Description=Red Commando");
    GameCheckInput input;
    input.Package = test::WriteSkinPackage(dir, "CommandoTest", Textures(CommandoTextures), text);
    input.Rules = Stock("TMale1");
    const GameCheckResult result = CheckSkinPackage(input);
    ASSERT_EQ(result.Skins.size(), 1u);
    EXPECT_EQ(result.Skins[0].Label, "Red");
    // An ASSERT, since the search below has to find a warning before its iterator may be read.
    ASSERT_EQ(result.Count(GameCheckLevel::Warning), 1) << Describe(result);
    const auto warning = std::find_if(result.Messages.begin(), result.Messages.end(),
                                      [](auto& m) { return m.Level == GameCheckLevel::Warning; });
    EXPECT_EQ(warning->Entry, "CommandoTest.cmdo1");
    EXPECT_EQ(warning->Text, "The Description 'Red Commando' is not in double quotes: the game "
                             "reads it only up to the first blank, so the menu shows 'Red'. Write "
                             "Description=\"Red Commando\".");
}

// One row of the table: a package to build and the message it has to produce. Level, Entry and
// Text must all be found in the same message. The last two members have defaults, so that most
// rows can leave them out.
struct RuleCase {
    // Describes the case in the trace of a failure; the check never sees it.
    const char* Rule;
    // The stock class whose rules apply. TMale1 stands for the classes with several slots, TBoss
    // and TNali for the two other kinds.
    const char* Class;
    // Names the package file and its .int and goes before each entry without a package of its own.
    // The name is itself under test: COMMANDOSOLDIERSKINS contains SOLDIERSKINS but not
    // COMMANDOSKINS in one piece, so a server refuses it.
    const char* Package;
    std::string Textures;
    // Lengths matter here. For TMale1 a skin is a described entry of at most 5 characters: abcde1
    // has 6 and is reported for its base of 5. cmd1 has only 4, so its whole name is taken as the
    // base and slot 0 would look for cmd11. The one-skin class has no such limit: Hunter, with 6,
    // is a skin.
    std::string Entries;
    GameCheckLevel Level;
    // What the message is filed under: a texture with its package, a bare texture name, the
    // package or the .int. It need not be the thing that is missing: for a lost portrait
    // cmdo5Blake it is the face cmdo2Blake, which is the registered name.
    const char* Entry;
    const char* Text;
    // Textures whose size or format has to be given, which the word list does not do: cmdo9 is
    // made 100x64, and the last number of cmdo8 makes it be reported as RGBA8.
    std::vector<SkinTexture> Extra = {};
    const char* Mesh = nullptr; // a model's own mesh instead of the class's
};

// The list without the one name.
std::string Without(std::string list, const std::string& name) {
    // The blanks around both strings let only whole names match, so cmdo2 is not found inside
    // cmdo2Blake. The blank put in front also makes the position right for the unpadded list: in
    // "cmdo1 cmdo2 cmdo3" the search for cmdo2 gives 6, where the name starts, and erasing 6
    // characters takes the blank after it too. A name at the end leaves its leading blank behind,
    // which IntText skips.
    const std::size_t at = (" " + list + " ").find(" " + name + " ");
    return at == std::string::npos ? list : list.erase(at, name.size() + 1);
}

TEST(GameCheck, EachRuleSaysWhatTheGameDoesAndWhatToChange) {
    // Strings rather than the literals, so that rows can append to them with +.
    const std::string full = CommandoTextures;
    const std::string entries = CommandoEntries;
    // Unlike Commando, the Boss has team textures for all four slots, and a missing one is not
    // replaced by the plain texture. The portrait is Boss5Xan whatever the face.
    const std::string bossTextures =
        "Boss1 Boss2 Boss3 Boss4 Boss5Xan Boss1T_0 Boss1T_1 Boss1T_2 "
        "Boss1T_3 Boss2T_0 Boss2T_1 Boss2T_2 Boss2T_3 Boss3T_0 "
        "Boss3T_1 Boss3T_2 Boss3T_3 Boss4T_0 Boss4T_1 Boss4T_2 Boss4T_3";
    using L = GameCheckLevel;
    const RuleCase cases[] = {
        {"fixed part missing", "TMale1", "CommandoTest", Without(full, "cmdo1"), entries, L::Error,
         "CommandoTest.cmdo1",
         "The skin 'CommandoTest.cmdo' has no texture 'CommandoTest.cmdo1' (slot 0): the game "
         "shows the default skin 'CommandoSkins.cmdo' instead and drops the face. Add the texture "
         "'CommandoTest.cmdo1'."},
        {"face texture missing", "TMale1", "CommandoTest", Without(full, "cmdo2Blake"), entries,
         L::Warning, "CommandoTest.cmdo2Blake",
         "The face 'cmdo2Blake' of the skin 'CommandoTest.cmdo' has no texture "
         "'CommandoTest.cmdo2Blake': the game shows the plain face 'CommandoTest.cmdo2' instead. "
         "Add the face texture."},
        {"portrait missing", "TMale1", "CommandoTest", Without(full, "cmdo5Blake"), entries,
         L::Warning, "CommandoTest.cmdo2Blake",
         "The face 'cmdo2Blake' has no portrait 'cmdo5Blake': the game shows no portrait for it. "
         "Add a talk texture for the face."},
        {"team texture missing", "TMale1", "CommandoTest", Without(full, "cmdo3T_2"), entries,
         L::Warning, "CommandoTest.cmdo3T_2",
         "The skin 'CommandoTest.cmdo' has no team texture 'CommandoTest.cmdo3T_2' (green): in "
         "team games the slot shows the plain 'CommandoTest.cmdo3' and the team colour does not "
         "change. Add the team textures 'CommandoTest.cmdo3T_0' to 'CommandoTest.cmdo3T_3'."},
        {"plain face missing", "TMale1", "CommandoTest", Without(full, "cmdo2"), entries,
         L::Warning, "CommandoTest.cmdo2",
         "The skin 'CommandoTest.cmdo' has no plain face 'CommandoTest.cmdo2': without a face, and "
         "for faces whose texture is missing, the slot keeps the model's own texture. Add the "
         "texture 'CommandoTest.cmdo2'."},
        {"false face", "TMale1", "CommandoTest", full, entries + " cmdo3T_0:Red", L::Warning,
         "CommandoTest.cmdo3T_0",
         "The texture 'cmdo3T_0' has a Description, so the face list of 'CommandoTest.cmdo' shows "
         "it as the face 'T_0'; choosing it loads 'cmdo2T_0' for the face. Remove the Description "
         "of 'cmdo3T_0' unless it is a face."},
        {"skin without a face on bots", "TMale1", "CommandoTest", full,
         Without(entries, "cmdo2Blake:Blake"), L::Warning, "CommandoTest.cmdo",
         "The skin 'CommandoTest.cmdo' has no face: bots take the skin package from the face, so a "
         "bot given this skin wears the default skin 'CommandoSkins.cmdo'. Add at least one face."},
        {"base longer than 4", "TMale1", "CommandoTest", full + " abcde1", entries + " abcde1:Long",
         L::Error, "CommandoTest.abcde1",
         "The texture 'abcde1' looks like a skin with the base 'abcde', which is longer than 4 "
         "characters: the game lists skins only from names of at most 5 characters, stores "
         "'Package.' and the first 4 characters, and reads a skin back that way when the player's "
         "team changes. Use a 4-character base."},
        {"skin listed twice", "TMale1", "CommandoTest", full,
         "cmdo1:Commando cmdo2:Second cmdo3 cmdo4 cmdo2Blake:Blake", L::Warning,
         "CommandoTest.cmdo2",
         "The skin 'CommandoTest.cmdo' is listed twice, as 'Commando' and as 'Second': the game "
         "takes every entry with a Description and a name of at most 5 characters as a skin. Keep "
         "the Description on 'cmdo1' only."},
        {"5th character anything: server browser name", "TMale1", "CommandoTest", full + " cmdoA",
         "cmdoA:Commando cmdo1 cmdo2 cmdo3 cmdo4 cmdo2Blake:Blake", L::Warning,
         "CommandoTest.cmdo1",
         "The server browser shows a player's skin by the Description of 'CommandoTest.cmdo1', "
         "which has none: it shows no name for 'CommandoTest.cmdo'. Put the skin's Description on "
         "'CommandoTest.cmdo1'."},
        {"skin name shorter than 5", "TMale1", "CommandoTest", full, entries + " cmd1:Short",
         L::Warning, "CommandoTest.cmd1",
         "The skin entry 'cmd1' is shorter than 5 characters: the game stores 'CommandoTest.cmd1' "
         "as the skin and looks for its textures as 'CommandoTest.cmd11' and so on. Give the skin "
         "a 4-character base followed by a digit."},
        {"package not beginning with the mesh", "TMale1", "MyTest", full, entries, L::Error,
         "MyTest.int",
         "The Player Setup menu lists no skin of 'MyTest.int' for TMale1: it lists only entries "
         "whose \"Package.Texture\" name begins with the mesh name 'Commando', and none does. Name "
         "the package 'Commando...' (for example 'CommandoSkins')."},
        {"no entry is a skin", "TMale1", "CommandoTest", full, "cmdo1 cmdo2 cmdo3 cmdo4", L::Error,
         "CommandoTest.int",
         "The Player Setup menu lists no skin of 'CommandoTest.int' for TMale1: a skin is an entry "
         "with a Description whose texture name has at most 5 characters, and there is none. Put "
         "the skin's Description on its first texture (such as 'abcd1')."},
        {"server refuses the package", "TMale1", "CommandoSoldierSkins", full, entries, L::Error,
         "CommandoSoldierSkins",
         "A server refuses the skins of 'CommandoSoldierSkins' for the mesh 'Commando' (it logs "
         "\"Attempted to use illegal skin from package\") and shows the default skin, because its "
         "name contains 'SOLDIERSKINS' but not 'COMMANDOSKINS'. Rename the package to begin with "
         "'CommandoSkins'."},
        {"another model claims the package",
         "TMale1",
         "SoldierXSkins",
         full,
         entries,
         L::Warning,
         "SoldierXSkins",
         "The package name 'SoldierXSkins' begins with 'Soldier', the mesh of TMale2: the Player "
         "Setup menu offers its skins to TMale2 as well, where they are drawn on the wrong model. "
         "Choose a package name that does not begin with another model's mesh name.",
         {},
         "SoldierX"},
        {"name registered twice", "TMale1", "CommandoTest", full, entries + " cmdo3", L::Error,
         "CommandoTest.cmdo3",
         "The name 'CommandoTest.cmdo3' is registered twice (CommandoTest.int line 4, "
         "CommandoTest.int line 7): the Player Setup menu then loops without end or lists a single "
         "entry. Remove one of the entries."},
        {"entry of another package", "TMale1", "CommandoTest", full,
         entries + " CommandoOther.cmdo9", L::Warning, "CommandoOther.cmdo9",
         "The entry 'CommandoOther.cmdo9' names the package 'CommandoOther', not 'CommandoTest' of "
         "this file: the game looks for its textures in 'CommandoOther.utx'. Name the entries "
         "after the package file."},
        {"size not a power of two",
         "TMale1",
         "CommandoTest",
         full,
         entries,
         L::Warning,
         "cmdo9",
         "The texture 'cmdo9' is 100x64: the game stores a texture's size as powers of two and "
         "draws this one wrongly. Resize it to powers of two (such as 256x256).",
         {{"cmdo9", 100, 64, 0}}},
        {"format other than P8",
         "TMale1",
         "CommandoTest",
         full,
         entries,
         L::Note,
         "cmdo8",
         "The texture 'cmdo8' is stored as RGBA8: only 8-bit paletted (P8) textures are read by "
         "every version of the game; older versions may show nothing for this one.",
         {{"cmdo8", 4, 4, 5}}},
        {"Boss team texture missing", "TBoss", "BossTest", Without(bossTextures, "Boss2T_1"),
         "Boss1:Boss Boss2 Boss3 Boss4", L::Warning, "BossTest.Boss2T_1",
         "The skin 'BossTest.Boss' has no texture 'BossTest.Boss2T_1': in team games the Boss "
         "takes no other texture for slot 1, so the slot keeps the model's own texture. Add the "
         "texture."},
        {"Boss portrait missing", "TBoss", "BossTest", Without(bossTextures, "Boss5Xan"),
         "Boss1:Boss Boss2 Boss3 Boss4", L::Warning, "BossTest.Boss5Xan",
         "The skin 'BossTest.Boss' has no portrait 'BossTest.Boss5Xan': the Boss's portrait is "
         "always that texture, whatever the face, so the game shows none. Add the texture "
         "'BossTest.Boss5Xan'."},
        {"one-skin texture missing", "TNali", "TNaliMeshCustom", "Hunter-Face", "Hunter:Hunter",
         L::Error, "TNaliMeshCustom.Hunter",
         "The skin 'TNaliMeshCustom.Hunter' is registered but the package has no texture 'Hunter': "
         "the game cannot load it. Add the texture or remove the entry."},
        {"one-skin without Description", "TNali", "TNaliMeshCustom", "Hunter HunterFace", "Hunter",
         L::Warning, "TNaliMeshCustom.Hunter",
         "The skin 'TNaliMeshCustom.Hunter' has no Description: the menu lists it with an empty "
         "name. Add a Description."},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        // A new folder for each case, as many rows share the name CommandoTest and must not meet
        // files of the row before.
        TempDir dir;
        TPlayerClassRules rules = Stock(c.Class);
        if (c.Mesh != nullptr) {
            // Replaces only the mesh; the slots and the class name stay those of the stock class.
            rules.MeshName = c.Mesh;
        }
        std::vector<SkinTexture> textures = Textures(c.Textures);
        textures.insert(textures.end(), c.Extra.begin(), c.Extra.end());
        GameCheckInput input;
        input.Package =
            test::WriteSkinPackage(dir, c.Package, textures, IntText(c.Package, c.Entries));
        input.Rules = rules;
        const auto result = CheckSkinPackage(input);
        // One match is enough and further messages are allowed, as a single change can break more
        // than one rule. The text must match to the letter, so a new wording in the check has to
        // be repeated in the table.
        const bool found =
            std::any_of(result.Messages.begin(), result.Messages.end(), [&](const auto& m) {
                return m.Level == c.Level && m.Entry == c.Entry && m.Text == c.Text;
            });
        std::string candidates;
        for (const auto& m : result.Messages) {
            // Keeps the first message with the right level and entry but any text. When only the
            // wording differs, the failure shows the actual text by itself after the full list.
            if (m.Level == c.Level && m.Entry == c.Entry && candidates.empty()) {
                candidates += "CANDIDATE<<" + m.Text + ">>\n";
            }
        }
        // EXPECT rather than ASSERT, so that the remaining rows still run after a failure.
        EXPECT_TRUE(found) << Describe(result) << candidates;
    }
}

} // namespace
} // namespace pellisca
