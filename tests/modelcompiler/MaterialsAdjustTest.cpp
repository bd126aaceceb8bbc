/*
 * Checks how materials whose names differ only in the marks after the base name are merged into
 * one slot. BuildMaterialsList derives the list of bases from a model, the user may reorder it,
 * and AdjustMaterials then rewrites both the material names and the triangles' indices to follow
 * the list. Names, kinds and indices have to change together, and the list has to belong to the
 * same model.
 */
#include "ModelExtensionTestModels.h"
#include "modelcompiler/AdjustMaterials.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

std::vector<int> TriangleMaterials(const TObjeto3D& objeto) {
    std::vector<int> materials;
    for (const auto& triangle : objeto.Triangles) {
        materials.push_back(triangle.Material);
    }
    return materials;
}

TEST(MaterialsAdjust, KindOfNameByItsMarks) {
    // With several marks one kind wins, whatever their order: WEAP over TWOS, and TWOS over MASK.
    const std::pair<const char*, int> cases[] = {
        {"SKIN1", MaterialKind::Normal},
        {"skin1.twos", MaterialKind::TwoSided},
        {"SKIN1.TRAN", MaterialKind::Translucent},
        {"Skin1.Mask", MaterialKind::Masked},
        {"SKIN2.WEAP", MaterialKind::Weapon},
        {"SKIN2.TWOS.WEAP", MaterialKind::Weapon},
        {"SKIN2.MASK.TWOS", MaterialKind::TwoSided},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(MaterialKindOfName(name), kind) << name;
    }
}

TEST(MaterialsAdjust, SharedBasesShareOneEntryInTheListsOrder) {
    auto objeto =
        ModelWithMaterials({{"SKIN1", 0}, {"SKIN1.TWOS", 0}, {"SKIN2.WEAP", 0}}, {0, 1, 2, 1});
    auto list = BuildMaterialsList(objeto);
    AdjustMaterials(objeto, list);
    // No material is called SKIN or SKIN0, so slot 0 stays without a name and SKIN1 starts at 1.
    // Its two materials merge to kind 0 | 1 = 1, and triangles {0, 1, 2, 1} become {1, 1, 2, 1}.
    EXPECT_EQ(MaterialTexts(objeto), (std::vector<std::string>{":0", "SKIN1:1", "SKIN2:8"}));
    EXPECT_EQ(TriangleMaterials(objeto), (std::vector<int>{1, 1, 2, 1}));

    // The user moved SKIN2 to the top.
    auto reordered = ModelWithMaterials(
        {{"SKIN1.MASK", 0}, {"SKIN2", 0}, {"SKIN1.TWOS", 0}, {"SKIN", 0}}, {0, 1, 2, 3});
    list = BuildMaterialsList(reordered);
    ASSERT_EQ(list.Count(), 3);
    // The list starts as SKIN, SKIN1, SKIN2. The selection moves with the entry, so two calls
    // carry SKIN2 from position 2 to 0 and push the others down.
    list.Selected = 2;
    list.MoveUp();
    list.MoveUp();
    AdjustMaterials(reordered, list);
    EXPECT_EQ(MaterialTexts(reordered), (std::vector<std::string>{"SKIN2:0", "SKIN:0", "SKIN1:3"}))
        << "mask or two-sided gives 3, as the kinds are or-ed";
    // Old materials 0 and 2 are both SKIN1 and go to 2, SKIN2 goes from 1 to 0, and SKIN from 3 to
    // 1.
    EXPECT_EQ(TriangleMaterials(reordered), (std::vector<int>{2, 0, 2, 1}));
}

TEST(MaterialsAdjust, ABaseIsAWeaponOnlyWhenAllItsMaterialsAre) {
    // The stock models mark their weapon triangle with the body's texture.
    auto objeto = ModelWithMaterials(
        {{"SKIN3", 0}, {"SKIN3.WEAP", 0}, {"SKIN4.WEAP", 0}, {"SKIN4.TWOS.WEAP", 0}},
        {0, 0, 1, 2, 3});
    AdjustMaterials(objeto, BuildMaterialsList(objeto));
    // SKIN3 loses the weapon kind because one of its two materials is an ordinary one; both SKIN4
    // materials are weapons, so it keeps 8.
    EXPECT_EQ(MaterialTexts(objeto), (std::vector<std::string>{":0", "SKIN3:0", "SKIN4:8"}));
    EXPECT_EQ(TriangleMaterials(objeto), (std::vector<int>{1, 1, 1, 2, 2}));
}

TEST(MaterialsAdjust, TrianglesWithoutAMaterialOfTheModelKeepNone) {
    // The model has materials 0 and 1 only, so 2, 9 and -1 refer to nothing. An old index 2 must
    // not slip into the new slot 2, which belongs to B.
    auto objeto = ModelWithMaterials({{"A", 0}, {"B", 0}}, {0, 1, 2, 9, -1});
    AdjustMaterials(objeto, BuildMaterialsList(objeto));
    EXPECT_EQ(TriangleMaterials(objeto), (std::vector<int>{1, 2, -1, -1, -1}))
        << "slot 2 exists after adjusting, but no material of the file asked for it";
}

TEST(MaterialsAdjust, AListOfAnotherModelIsRefused) {
    auto objeto = ModelWithMaterials({{"A", 0}, {"B", 0}}, {0, 1});
    TMaterialsList list;
    // Made by hand, this list puts A in slot 0, while the list built from the model would put it
    // in slot 1 behind the entry for slot 0.
    list.Entries = {{"A", 0}, {"B", 1}};
    EXPECT_THROW(AdjustMaterials(objeto, list), PelliscaError);
}

} // namespace
} // namespace pellisca::test
