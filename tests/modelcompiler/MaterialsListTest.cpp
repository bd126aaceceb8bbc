/*
 * Checks how a model's material names become a list that the user can reorder. Named builds a
 * model from bare names, BuildMaterialsList turns it into entries of text and slot number, and
 * Texts flattens those to strings such as SKIN1#1. One comparison of strings therefore covers
 * text, slot number and order together.
 */
#include "modelcompiler/MaterialsList.h"

#include "ModelExtensionTestModels.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

std::vector<std::string> Texts(const TMaterialsList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list.Entries) {
        texts.push_back(entry.Text + "#" + std::to_string(entry.Tag));
    }
    return texts;
}

TObjeto3D Named(const std::vector<std::string>& names) {
    std::vector<TObjeto3DMaterialName> materials;
    for (const auto& name : names) {
        materials.push_back({name, 0});
    }
    return ModelWithMaterials(materials, {});
}

TEST(MaterialsList, OneEntryPerBaseWithSlotZeroForSkinAndSkinZero) {
    struct Case {
        std::vector<std::string> Names;
        std::vector<std::string> Expected;
    };
    // The number follows first appearance, counting from 1, while SKIN or SKIN0 takes 0: SKIN3,
    // Visor, SKIN1.TWOS, SKIN0 get 1, 2, 3, 0. List order is separate and compares skin numbers as
    // numbers, so SKIN10 stands after SKIN2.
    const Case cases[] = {
        {{"SKIN1", "SKIN1.TWOS", "SKIN2.WEAP"}, {"Unused material #0#0", "SKIN1#1", "SKIN2#2"}},
        {{"skin1.mask", "Skin", "SKIN1"}, {"SKIN#0", "SKIN1#1"}},
        {{"SKIN0.TRAN", "Cloth", "cloth.twos", "Gun.weap"}, {"SKIN0#0", "CLOTH#1", "GUN#2"}},
        {{}, {"Unused material #0#0"}},
        {{"Metal.a.b", "METAL"}, {"Unused material #0#0", "METAL#1"}},
        // Offered by slot, not by first appearance; other names after them.
        {{"SKIN3", "Visor", "SKIN1.TWOS", "SKIN0"}, {"SKIN0#0", "SKIN1#3", "SKIN3#1", "VISOR#2"}},
        {{"SKIN2", "SKIN10", "SKIN1"}, {"Unused material #0#0", "SKIN1#3", "SKIN2#1", "SKIN10#2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts(BuildMaterialsList(Named(c.Names))), c.Expected)
            << "first material " << (c.Names.empty() ? "none" : c.Names[0]);
    }
}

TEST(MaterialsList, UpAndDownSwapWithTheNeighbourAndDoNothingAtTheEnds) {
    struct Case {
        int Selected;
        bool Up;
        std::vector<std::string> Expected;
        int SelectedAfter;
    };
    // The selection travels with the moved entry: B at 1 moved up leaves 0 selected. A selection
    // outside the list, -1 or 7, must change neither the order nor itself.
    const Case cases[] = {
        {1, true, {"B#1", "A#0", "C#2"}, 0},   {1, false, {"A#0", "C#2", "B#1"}, 2},
        {0, true, {"A#0", "B#1", "C#2"}, 0},   {2, false, {"A#0", "B#1", "C#2"}, 2},
        {-1, true, {"A#0", "B#1", "C#2"}, -1}, {7, false, {"A#0", "B#1", "C#2"}, 7},
    };
    for (const auto& c : cases) {
        TMaterialsList list;
        list.Entries = {{"A", 0}, {"B", 1}, {"C", 2}};
        list.Selected = c.Selected;
        c.Up ? list.MoveUp() : list.MoveDown();
        EXPECT_EQ(Texts(list), c.Expected) << c.Selected << (c.Up ? " up" : " down");
        EXPECT_EQ(list.Selected, c.SelectedAfter);
    }
}

TEST(MaterialsList, OrderByNamesPutsThoseFirstAndRejectsUnknownOrRepeatedNames) {
    auto list = BuildMaterialsList(Named({"SKIN1", "SKIN2.WEAP", "SKIN3"}));
    // Names match without regard to case or outer spaces. Entries not named keep their relative
    // order behind the named ones.
    OrderMaterialsList(list, {"skin3", " SKIN1 "});
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"SKIN3#3", "SKIN1#1", "Unused material #0#0", "SKIN2#2"}));
    EXPECT_EQ(list.PositionOfSlot(2), 3);
    EXPECT_EQ(list.PositionOfSlot(9), -1);

    try {
        OrderMaterialsList(list, {"SKIN9"});
        FAIL() << "an unknown name is refused";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("SKIN9"), std::string::npos) << e.what();
        // The message offers the known names in the list's present order, which the first call
        // changed.
        EXPECT_NE(std::string(e.what()).find("SKIN3, SKIN1"), std::string::npos) << e.what();
    }
    // The two spellings differ only in case, so they count as one name given twice.
    EXPECT_THROW(OrderMaterialsList(list, {"SKIN1", "skin1"}), PelliscaError);
}

} // namespace
} // namespace pellisca::test
