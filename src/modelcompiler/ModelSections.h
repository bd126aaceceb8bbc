#pragma once

#include "mesh/TObjeto3D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

// Which materials of a compiled model get a texture section: material i
// gives section i + 1 when its name is not empty, it is not a weapon, and
// i + 1 fits the section numbers a model file holds (1 to 15).
struct ModelSectionPlan {
    std::vector<int> Materials; // in order
    // For the information list: materials and triangles that get no
    // section, and why.
    std::vector<std::string> Notes;
};

ModelSectionPlan PlanSections(const TObjeto3D& objeto);

// The section key a material kind gives ("Masked=Yes", "Translucent=Yes",
// "Modulated=Yes", "TwoSided=Yes"); null for the others.
const char* SectionKindKey(std::int32_t kind);

inline constexpr int HighestSectionNumber = 15;
inline constexpr int TalkSectionNumber = 5;

} // namespace pellisca
