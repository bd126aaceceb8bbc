/*
 * Checks what the game check makes of its different inputs: a package with its .int, one of them
 * missing or unreadable, a game folder with further .int files, and class rules that are stock or
 * derived from a model. The tests write small files to a temporary folder, fill a GameCheckInput,
 * run CheckSkinPackage and look up messages by their entry. Problems of the skin come back as
 * messages in the result, while input that cannot be read throws. The last test checks the table
 * of stock classes that the rules come from.
 */
#include "fixtures/SkinPackageFiles.h"
#include "gamecheck/GameCheck.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

// The text of the PelliscaError the action throws; empty when none.
std::string ErrorOf(const std::function<void()>& action) {
    // Only PelliscaError is turned into text; any other exception leaves the function and fails
    // the test that called it.
    try {
        action();
    } catch (const PelliscaError& e) {
        return e.what();
    }
    return {};
}

using test::TempDir;
using test::Textures;

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns the rules.
TPlayerClassRules Commando() {
    TPlayerClassRules rules;
    EXPECT_TRUE(FindStockClassRules("TMale1", rules));
    return rules;
}

// Returns the first message filed under exactly this entry, upper and lower case included, or
// nullptr. The pointer leads into result.Messages, so the result has to outlive it; callers keep
// it in a local variable and assert that the pointer is not null before reading through it.
const GameCheckMessage* FindMessage(const GameCheckResult& result, const std::string& entry) {
    for (const auto& message : result.Messages) {
        if (message.Entry == entry) {
            return &message;
        }
    }
    return nullptr;
}

constexpr const char* Entries = "[Public]\n"
                                "Object=(Name=CommandoTest.cmdo1,Class=Texture,Description=A)\n"
                                "Object=(Name=CommandoTest.cmdo2Bob,Class=Texture,Description=B)\n";

TEST(GameCheckInputs, NamesRegisteredAgainInTheGameFolder) {
    TempDir dir;
    GameCheckInput input;
    input.Package =
        test::WriteSkinPackage(dir, "CommandoTest", Textures("cmdo1 cmdo2Bob"), Entries);
    input.Rules = Commando();
    input.GameDir = dir / "UT";
    // The section, the package and the texture are spelled in another case than in Entries, yet
    // the name has to count as the same one. X.y stands here twice to show that a pair wholly
    // within another file is left alone.
    dir.Write("UT/system/Other.int",
              "[public]\nObject=(Name=commandotest.CMDO1,Class=Texture)\n"
              "Object=(Name=X.y,Class=Texture)\nObject=(Name=X.y,Class=Texture)\n");
    // The package's own installed copy is not a second registration.
    dir.Write("UT/system/commandotest.int", Entries);
    const GameCheckResult result = CheckSkinPackage(input);
    // The message is filed under the spelling of the other file, not that of the package's own
    // .int.
    const GameCheckMessage* twice = FindMessage(result, "commandotest.CMDO1");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->Level, GameCheckLevel::Error);
    EXPECT_EQ(twice->Text,
              "The name 'commandotest.CMDO1' is registered twice (CommandoTest.int line "
              "2, Other.int line 2): the Player Setup menu then loops without end or "
              "lists a single entry. Remove one of the entries.");
    // Pairs of the game's other files are theirs, not this package's.
    EXPECT_EQ(FindMessage(result, "X.y"), nullptr);
    // Had the installed copy been counted, cmdo1 and cmdo2Bob would each have been registered
    // again and raised the number of errors.
    EXPECT_EQ(result.Count(GameCheckLevel::Error), 1);
}

TEST(GameCheckInputs, APackageWithoutItsIntListsNothing) {
    TempDir dir;
    GameCheckInput input;
    input.Package = test::WriteSkinPackage(dir, "CommandoTest", Textures("cmdo1"), "");
    input.Rules = Commando();
    const GameCheckResult result = CheckSkinPackage(input);
    EXPECT_TRUE(result.Skins.empty());
    const GameCheckMessage* missing = FindMessage(result, "CommandoTest.int");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Text, "The package has no definition file CommandoTest.int beside it: the "
                             "game lists skins only from the .int files of its System folder. "
                             "Install the package with its .int.");

    // Named explicitly, a missing .int is a failure of the check itself.
    input.IntFile = dir / "Elsewhere.int";
    // The lambda holds input by reference, so it runs with the IntFile set just above.
    const std::string unread = ErrorOf([&] { CheckSkinPackage(input); });
    // The reason is the system's own words ("No such file or directory", "File not found").
    EXPECT_TRUE(unread.starts_with("Cannot read " + input.IntFile.string() + ": ")) << unread;
    // Something has to follow the prefix, whatever the system's wording is.
    EXPECT_GT(unread.size(), ("Cannot read " + input.IntFile.string() + ": ").size());
    // So is a package that is not one.
    input.IntFile.clear();
    // IntFile was cleared first, so that the missing .int of the step before cannot be what fails
    // here.
    input.Package = dir.Write("Broken.utx", "not a package");
    EXPECT_EQ(ErrorOf([&] { CheckSkinPackage(input); }),
              "The skin package " + input.Package.string() +
                  " cannot be read: ERROR! This isn't an Unreal package");
}

TEST(GameCheckInputs, WithoutThePackageTheIntsNamesStandForItsTextures) {
    TempDir dir;
    GameCheckInput input;
    input.IntFile = dir.Write("CommandoTest.int", Entries);
    input.Rules = Commando();
    const GameCheckResult result = CheckSkinPackage(input);
    ASSERT_EQ(result.Skins.size(), 1u);
    ASSERT_EQ(result.Skins[0].Faces.size(), 1u);
    // A face's value is the package and what follows the base and the slot digit: cmdo2Bob is
    // cmdo, 2 and Bob.
    EXPECT_EQ(result.Skins[0].Faces[0].Value, "CommandoTest.Bob");
    // cmdo1 and cmdo2Bob are registered, cmdo3 is not.
    int found = 0;
    // Slot 0 of TMale1 loads cmdo1, slot 1 the face texture cmdo2Bob and slot 2 cmdo3. The first
    // two have entries in the .int and count as found; the third has none.
    for (const GameLoad& load : result.Loads) {
        if (load.Texture == "CommandoTest.cmdo1" || load.Texture == "CommandoTest.cmdo2Bob") {
            EXPECT_TRUE(load.Found);
            ++found;
        }
        if (load.Texture == "CommandoTest.cmdo3") {
            EXPECT_FALSE(load.Found);
        }
    }
    // Without this count the test would pass even if no load named a registered texture.
    EXPECT_GT(found, 0);
    const GameCheckMessage* note = FindMessage(result, "CommandoTest.int");
    ASSERT_NE(note, nullptr);
    // Only a note: checking an .int by itself is allowed.
    EXPECT_EQ(note->Level, GameCheckLevel::Note);
}

TEST(GameCheckInputs, RulesDerivedForAModelAreSaidToBeSo) {
    TempDir dir;
    TPlayerClassRules rules;
    rules.MeshName = "Trooper";
    // ClassName is left unset, as for a model file without a player class. The message for
    // SampleSkins.int below therefore speaks of the model of mesh 'Trooper', where stock rules
    // give the class name.
    rules.Origin = RulesOrigin::Derived;
    GameCheckInput input;
    input.Package = test::WriteSkinPackage(dir, "SampleSkins", Textures("abcd1"),
                                           "[Public]\nObject=(Name=SampleSkins.abcd1,"
                                           "Class=Texture,Description=A)\n");
    input.Rules = rules;
    const GameCheckResult result = CheckSkinPackage(input);
    const GameCheckMessage* derived = FindMessage(result, "Trooper");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Level, GameCheckLevel::Note);
    EXPECT_EQ(derived->Text, "The class's rules were derived from the model's sections (the model "
                             "file records no player class): slot numbers may differ from the "
                             "game's class.");
    // The entry abcd1 has a Description and only 5 characters, so the package name alone keeps it
    // off the list.
    const GameCheckMessage* none = FindMessage(result, "SampleSkins.int");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Text,
              "The Player Setup menu lists no skin of 'SampleSkins.int' for the model of mesh "
              "'Trooper': it lists only entries whose \"Package.Texture\" name begins with the "
              "mesh name 'Trooper', and none does. Name the package 'Trooper...' (for example "
              "'TrooperSkins').");
}

TEST(GameCheckInputs, StockClassesByClassOrMeshName) {
    struct Case {
        const char* Name;
        const char* Class;
        const char* Mesh;
        SkinRulesKind Kind;
        // Slot numbers, counted from 0. They may coincide: TFemale1 has 0 both as its fixed slot
        // and as its first team slot. The one-skin classes have 0 in all four.
        int Fixed, Face, Team1, Team2;
        const char* DefaultSkin;
    };
    // The first column is what is looked up, by class (TBoss) or by mesh (Soldier finds TMale2),
    // in any case: tmale1 and TNALI are found too. The others hold the table's own spelling, which
    // must come back whatever was typed.
    const Case cases[] = {
        {"tmale1", "TMale1", "Commando", SkinRulesKind::MultiSkinned, 0, 1, 2, 3,
         "CommandoSkins.cmdo"},
        {"Soldier", "TMale2", "Soldier", SkinRulesKind::MultiSkinned, 2, 3, 0, 1,
         "SoldierSkins.blkt"},
        {"TFemale1", "TFemale1", "FCommando", SkinRulesKind::MultiSkinned, 0, 3, 0, 1,
         "FCommandoSkins.cmdo"},
        {"TFemale2", "TFemale2", "SGirl", SkinRulesKind::MultiSkinned, 2, 3, 0, 1,
         "SGirlSkins.army"},
        {"TSkaarj", "TSkaarj", "TSkM", SkinRulesKind::MultiSkinned, 0, 1, 2, 3, "TSkMSkins.Warr"},
        {"TBoss", "TBoss", "Boss", SkinRulesKind::Boss, 0, 1, 2, 3, "BossSkins.Boss"},
        {"TNALI", "TNali", "tnalimesh", SkinRulesKind::OneSkin, 0, 0, 0, 0,
         "TNaliMeshSkins.Ouboudah"},
        {"TCowMesh", "TCow", "TCowMesh", SkinRulesKind::OneSkin, 0, 0, 0, 0,
         "TCowMeshSkins.WarCow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh rules for each case, so that no value of the case before can pass for a result.
        TPlayerClassRules rules;
        ASSERT_TRUE(FindStockClassRules(c.Name, rules));
        EXPECT_EQ(rules.ClassName, c.Class);
        EXPECT_EQ(rules.MeshName, c.Mesh);
        EXPECT_EQ(rules.Kind, c.Kind);
        EXPECT_EQ(rules.FixedSkin, c.Fixed);
        EXPECT_EQ(rules.FaceSkin, c.Face);
        EXPECT_EQ(rules.TeamSkin1, c.Team1);
        EXPECT_EQ(rules.TeamSkin2, c.Team2);
        EXPECT_EQ(rules.DefaultSkin, c.DefaultSkin);
        EXPECT_EQ(rules.Origin, RulesOrigin::Stock);
    }
    TPlayerClassRules rules;
    // A name that merely resembles TMale1 and TMale2 is not matched to either.
    EXPECT_FALSE(FindStockClassRules("TMale3", rules));
    EXPECT_TRUE(FindStockClassRules("TSkaarj", rules));
    EXPECT_EQ(rules.DefaultFace, "Dominator");
    EXPECT_TRUE(FindStockClassRules("TNali", rules));
    EXPECT_EQ(rules.TeamTextureBase, "TNaliMeshSkins.T_nali_");
}

} // namespace
} // namespace pellisca
