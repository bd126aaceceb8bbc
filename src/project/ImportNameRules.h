#pragma once

#include "models/TModelo.h"

#include <filesystem>
#include <string>

namespace pellisca {

// Why an imported file's name "<code><section digit><identifier>" gives no
// texture the game can read: a blank, tab or comma in it (the game's .int
// ends a name there), a skin code of other than 4 letters or digits, no
// section digit after the code, or a section the model lacks. Empty when
// the name serves.
std::string ImportedNameRefusal(const std::filesystem::path& file, const TModelo& model);

} // namespace pellisca
