#pragma once

// The sections of a model made for a player class, from the class's rules:
// every texture the game loads for the class gets the section whose naming
// formats give that texture's name.

#include "gamecheck/PlayerClassRules.h"
#include "mesh/TObjeto3D.h"

#include <string>
#include <vector>

namespace pellisca {

struct ClassSection {
    int Number = 0;
    std::string Name;
    // The material numbers whose triangles the section's wire shows; empty
    // when the mesh draws none of them.
    std::vector<int> Materials;
    // The section's keys after its Name, in order ("Face=Yes", ...).
    std::vector<std::string> Keys;
};

struct ClassSectionPlan {
    std::vector<ClassSection> Sections; // by section number
    // For the information list: materials that get no section, sections the
    // mesh does not draw, and why.
    std::vector<std::string> Notes;
};

// Multi-skinned classes: a section for the fixed, face and two team slots
// and for every slot a material names, section number = slot + 1; "Face" on
// the face slot only, "Team" on the team slots only, the portrait as section
// 5 (the default formats then give S + (slot + 1), its face, its "T_" + n and
// S + "5" + face). The Boss: slots 0 to 3 with teams and no face, the portrait
// S + "5Xan". One-skin classes: one section for the whole skin, named by the
// skin itself, and its portrait skin + "Face" kept out of the .int.
ClassSectionPlan PlanClassSections(const TObjeto3D& objeto, const TPlayerClassRules& rules);

} // namespace pellisca
