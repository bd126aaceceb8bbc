#pragma once

// Which section draws each material of the preview's mesh.

#include "models/TModelo.h"
#include "mesh/TObjeto3D.h"

namespace pellisca {

// Material m is drawn by section m + 1, except for the classes with one skin
// (the game puts it on the whole mesh): there every material is drawn with
// section 1 when the model has it.
void RouteMaterialsToSections(TObjeto3D& objeto, const TModelo& model);

} // namespace pellisca
