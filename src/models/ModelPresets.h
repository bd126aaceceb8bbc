#pragma once

#include "models/TModelo.h"
#include "platform/IniFile.h"

#include <string>
#include <string_view>

namespace pellisca {

// "Name;CameraX;CameraY;CameraZ;TargetX;TargetY;TargetZ"; missing or empty
// numbers take the defaults 0, 0, 2000, 0, 0, 0. A number that cannot be
// converted throws PelliscaError naming it.
TCameraPreset ParsePresetLine(std::string_view line);
// The line written for a preset: numbers with two decimals, "." as point.
std::string FormatPresetLine(const TCameraPreset& preset);

// Replaces the model's presets with Preset1, Preset2, ... of the section, up
// to the first missing or empty one; a section without any gives "Front".
void ReadPresets(const IniSection& section, TModelo& model);

} // namespace pellisca
