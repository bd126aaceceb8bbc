#pragma once

#include "models/TModelo.h"

#include <string>

namespace pellisca {

// Why the model allows only "One per texture" palettes (a model with masked
// sections); empty when every palettes choice is open.
std::string ForcedPalettesReason(const TModelo& model);

} // namespace pellisca
