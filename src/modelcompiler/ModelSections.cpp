/*
 * Sorts a model's materials into those that get a texture section and those that only get a note,
 * and turns a material kind into its section key. Triangles are counted first, per material and
 * apart for numbers outside the material list, because the notes quote these counts. Materials are
 * then judged in index order, so their notes come before those about triangles outside the list.
 */
#include "modelcompiler/ModelSections.h"

#include "modelcompiler/AdjustMaterials.h"

#include <map>

namespace pellisca {

namespace {

std::string Triangles(int count) {
    return std::to_string(count) + (count == 1 ? " triangle" : " triangles");
}

} // namespace

ModelSectionPlan PlanSections(const TObjeto3D& objeto) {
    ModelSectionPlan plan;
    const int materials = static_cast<int>(objeto.MaterialNames.size());
    std::vector<int> perMaterial(static_cast<std::size_t>(materials), 0);
    std::map<int, int> outside; // material number -> triangles
    for (const auto& triangle : objeto.Triangles) {
        if (triangle.Material >= 0 && triangle.Material < materials) {
            ++perMaterial[static_cast<std::size_t>(triangle.Material)];
        } else {
            ++outside[triangle.Material];
        }
    }

    for (int i = 0; i < materials; ++i) {
        const auto& material = objeto.MaterialNames[static_cast<std::size_t>(i)];
        const int used = perMaterial[static_cast<std::size_t>(i)];
        const std::string which = "Material " + std::to_string(i) + " (" + material.Name + ")";
        if (material.Name.empty()) {
            // An unnamed material without triangles is dropped silently; only one whose triangles
            // end up without a section gets a note.
            if (used > 0) {
                plan.Notes.push_back(Triangles(used) + " of texture slot " + std::to_string(i) +
                                     ", whose material has no name: no section.");
            }
        } else if ((material.Tag & MaterialKind::Weapon) != 0) {
            plan.Notes.push_back(which + " is a weapon: no section.");
        } else if (i + 1 > HighestSectionNumber) {
            // Sections count from 1, so index 14 gives section 15, the last that fits, while index
            // 15 would need 16 and lands here.
            plan.Notes.push_back(which + " would be section " + std::to_string(i + 1) +
                                 ", beyond the last section a model holds (" +
                                 std::to_string(HighestSectionNumber) + "): no section.");
        } else {
            plan.Materials.push_back(i);
        }
    }
    for (const auto& [number, count] : outside) {
        if (number < 0) {
            plan.Notes.push_back(Triangles(count) + " without a material: no section.");
        } else {
            plan.Notes.push_back(Triangles(count) + " of texture slot " + std::to_string(number) +
                                 ", above the highest slot of the materials (" +
                                 std::to_string(materials - 1) + "): no section.");
        }
    }
    return plan;
}

// The kind is compared whole, not bit by bit: 3 is translucent, not masked (2) plus two-sided (1).
// A normal material gives null, so the result must be tested before it is used as text.
const char* SectionKindKey(std::int32_t kind) {
    switch (kind) {
    case MaterialKind::Masked:
        return "Masked=Yes";
    case MaterialKind::Translucent:
        return "Translucent=Yes";
    case MaterialKind::Modulated:
        return "Modulated=Yes";
    case MaterialKind::TwoSided:
        return "TwoSided=Yes";
    default:
        return nullptr;
    }
}

} // namespace pellisca
