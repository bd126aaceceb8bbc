#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "gamecheck/GameCheck.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

// "Label=Value" of each skin, its faces after it as "  Label=Value".
std::vector<std::string> Lists(const GameCheckResult& result) {
    std::vector<std::string> lines;
    for (const GameSkin& skin : result.Skins) {
        lines.push_back(skin.Label + "=" + skin.Value);
        for (const GameFace& face : skin.Faces) {
            lines.push_back("  " + face.Label + "=" + face.Value);
        }
    }
    return lines;
}

std::string Problems(const GameCheckResult& result) {
    std::string text;
    for (const auto& m : result.Messages) {
        if (m.Level != GameCheckLevel::Note) {
            text += m.Entry + ": " + m.Text + "\n";
        }
    }
    return text;
}

// The game's own skin packages, each against its own class: the lists are
// what their .int registers, and nothing is wrong with them.
TEST(StockPackages, EachListsWhatItsIntRegisters) {
    const auto data = test::SharedTestData();
    if (data.empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    struct Case {
        const char* Package; // empty: the .int alone
        const char* Int;
        const char* Class;
        std::vector<std::string> Lists;
    };
    const Case cases[] = {
        {"utx/BossSkins.utx", "", "TBoss", {"Boss=BossSkins.Boss", "  Xan=BossSkins.Xan"}},
        {"playermesh/tcowmeshskins.utx",
         "",
         "TCow",
         {"War Cow=TCowMeshSkins.WarCow", "Atomic Cow=TCowMeshSkins.AtomicCow"}},
        {"playermesh/tnalimeshskins.utx",
         "",
         "TNali",
         {"Priest=TNaliMeshSkins.Priest", "Ouboudah=TNaliMeshSkins.Ouboudah"}},
        {"",
         "int/SoldierSkins.int",
         "TMale2",
         {"Marine=SoldierSkins.blkt",       "  Malcom=SoldierSkins.Malcom",
          "  Othello=SoldierSkins.Othello", "  Riker=SoldierSkins.Riker",
          "Metal Guard=SoldierSkins.Gard",  "  Drake=SoldierSkins.Drake",
          "  Radkin=SoldierSkins.Radkin",   "  Wraith=SoldierSkins.Wraith",
          "  Von=SoldierSkins.Von",         "Raw Steel=SoldierSkins.RawS",
          "  Arkon=SoldierSkins.Arkon",     "  Bruce=SoldierSkins.Bruce",
          "  Kregore=SoldierSkins.Kregore", "  Manwell=SoldierSkins.Manwell",
          "  Slain=SoldierSkins.Slain",     "Soldier=SoldierSkins.sldr",
          "  Brock=SoldierSkins.Brock",     "  Harlin=SoldierSkins.Harlin",
          "  Johnson=SoldierSkins.Johnson", "  Rankin=SoldierSkins.Rankin",
          "War Machine=SoldierSkins.hkil",  "  Vector=SoldierSkins.Vector",
          "  Matrix=SoldierSkins.Matrix",   "  Tensor=SoldierSkins.Tensor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Class);
        GameCheckInput input;
        if (*c.Package != '\0') {
            input.Package = data / c.Package;
        }
        if (*c.Int != '\0') {
            input.IntFile = data / c.Int;
        }
        ASSERT_TRUE(FindStockClassRules(c.Class, input.Rules));
        const GameCheckResult result = CheckSkinPackage(input);
        EXPECT_EQ(Lists(result), c.Lists);
        EXPECT_EQ(Problems(result), "");
        for (const GameLoad& load : result.Loads) {
            // Every slot finds its texture; only the portrait of "no face" may be absent.
            if (load.Slot != "portrait" || !load.Face.empty() ||
                input.Rules.Kind != SkinRulesKind::MultiSkinned) {
                EXPECT_TRUE(load.Found || !load.Fallback.empty())
                    << load.Skin << " " << load.Face << " " << load.Team << " " << load.Texture;
            }
        }
    }
}

// Male1Skins is the first game's package of its Male1 mesh: its names do not
// begin with Commando and none has a Description, so the Player Setup menu
// lists nothing of it for TMale1.
TEST(StockPackages, TheFirstGamesMale1SkinsAreNotListedForTMale1) {
    const auto data = test::SharedTestData();
    if (data.empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    GameCheckInput input;
    input.Package = data / "utx/Male1Skins.utx";
    ASSERT_TRUE(FindStockClassRules("TMale1", input.Rules));
    const GameCheckResult result = CheckSkinPackage(input);
    EXPECT_TRUE(result.Skins.empty());
    EXPECT_TRUE(result.Loads.empty());
    ASSERT_EQ(result.Count(GameCheckLevel::Error), 1) << Problems(result);
    EXPECT_EQ(result.Count(GameCheckLevel::Warning), 0) << Problems(result);
    EXPECT_EQ(result.Messages[0].Entry, "Male1Skins.int");
}

} // namespace
} // namespace pellisca
