#pragma once

// Which section draws each material of the preview's mesh.

#include "mesh/TObjeto3D.h"
#include "models/TModelo.h"

namespace pellisca {

// Material m is drawn by section m + 1, except for the classes with one skin
// (the game puts it on the whole mesh): there every material is drawn with
// section 1 when the model has it.
void RouteMaterialsToSections(TObjeto3D& objeto, const TModelo& model);

} // namespace pellisca
