#include "project/ProjectGameCheck.h"

#include "TreeHelpers.h"
#include "project/Completeness.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::AddBareTexture;

// The Skaarj hybrid as earlier model compiles made it: sections 2 to 4 only,
// the team textures named after the class's TeamSkin text.
std::unique_ptr<TModelo> OldHybridModel() {
    using namespace SectionFlag;
    auto model = std::make_unique<TModelo>();
    model->Name = "Skaarj Hybrid";
    model->Prefix = "TSkM";
    model->Mesh = "EpicCustomModels.TSkM";
    model->GameIsUT = true;
    model->PlayerClass.Name = "TSkaarj";
    model->PlayerClass.Mesh = "TSkM";
    const std::string plain = "%SKIN%%SECTION%";
    model->AddPart("SKIN1", 2 | Face, 0, 0, plain, "%SKIN%%SECTION%%FACE%", plain, plain);
    for (int n : {3, 4}) {
        model->AddPart("SKIN" + std::to_string(n - 1), static_cast<std::uint32_t>(n) | Team, 0, 0,
                       plain, plain, "T_skaarj_%TEAM%", plain);
    }
    return model;
}

TEST(ProjectGameCheck, PlanNamesTheTexturesAndTheIntAsTheCompileDoes) {
    const auto model = OldHybridModel();
    Project project(*model, "/tmp/TSkMSkinsOld.plk");
    ProjectNode& skin = project.AddSkin("abcd", "Old Hybrid");
    AddBareTexture(*skin.FindSection(2), "", "< Default >");
    AddBareTexture(*skin.FindSection(3), "t_1", "<Blue Team>");
    const GameCheckPlan plan = PlanProjectPackage(project);
    EXPECT_EQ(plan.PackageName, "TSkMSkinsOld");
    EXPECT_EQ(plan.TextureNames, (std::vector<std::string>{"abcd2", "T_skaarj_1"}));
    EXPECT_EQ(plan.IntText,
              "[Public]\r\n"
              "Object=(Name=TSkMSkinsOld.abcd2,Class=Texture,Description=\"Old Hybrid\")\r\n"
              "Object=(Name=TSkMSkinsOld.T_skaarj_1,Class=Texture)\r\n");
    EXPECT_EQ(plan.Rules.ClassName, "TSkaarj");
}

// A project the game will not show is not complete: the game falls back to
// the default skin without the slot 0 texture.
TEST(ProjectGameCheck, TheGamesErrorsMakeTheProjectIncomplete) {
    const auto model = OldHybridModel();
    Project project(*model, "/tmp/TSkMSkinsOld.plk");
    ProjectNode& skin = project.AddSkin("abcd", "Old Hybrid");
    for (int n : {2, 3, 4}) {
        AddBareTexture(*skin.FindSection(n), "", "< Default >");
    }
    EXPECT_TRUE(IncompleteProjectLines(project.Root()).empty());
    const std::vector<std::string> lines = IncompleteProjectLines(project);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "The game: The skin 'TSkMSkinsOld.abcd' has no texture 'TSkMSkinsOld.abcd1' (slot "
              "0): the game shows the default skin 'TSkMSkins.Warr' instead and drops the face. "
              "Add the texture 'TSkMSkinsOld.abcd1'.\r\n");

    // A model the game does not list skins for is not checked.
    model->Mesh = "Mine.Thing";
    model->PlayerClass = {};
    Project own(*model, "/tmp/TSkMSkinsOld.plk");
    ProjectNode& ownSkin = own.AddSkin("abcd", "Old Hybrid");
    for (int n : {2, 3, 4}) {
        AddBareTexture(*ownSkin.FindSection(n), "", "< Default >");
    }
    EXPECT_TRUE(GameCheckErrorLines(own).empty());
}

} // namespace
} // namespace pellisca
