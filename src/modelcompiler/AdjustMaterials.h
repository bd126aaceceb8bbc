#pragma once

#include "mesh/TObjeto3D.h"
#include "modelcompiler/MaterialKind.h"
#include "modelcompiler/MaterialsList.h"

#include <cstdint>
#include <string>

namespace pellisca {

// The kind a material's name asks for: ".WEAP", ".TWOS", ".TRAN", ".MASK"
// anywhere in it (any case), in that order of precedence; else normal.
std::int32_t MaterialKindOfName(const std::string& materialName);

// "Adjusting materials" (external model files except Painter3D): one
// MaterialNames entry per base, at the position the user gave its slot in
// list, tagged with the kinds of its materials or-ed together; every triangle
// moves to its base's position. A base is a weapon only when every one of its
// materials is: a weapon triangle beside a body material of the same base
// leaves the body's section in place. list must come from
// BuildMaterialsList(objeto), reordered at will.
void AdjustMaterials(TObjeto3D& objeto, const TMaterialsList& list);

} // namespace pellisca
