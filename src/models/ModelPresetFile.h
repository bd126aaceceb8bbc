#pragma once

#include "models/TModelo.h"
#include "platform/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// A model's default placement: the nine numbers of its model section.
struct TModelPlacement {
    float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
    float OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    float Pitch = 0, Roll = 0, Turn = 0;
    bool operator==(const TModelPlacement&) const = default;
};

TModelPlacement PlacementOf(const TModelo& model);
void SetPlacement(TModelo& model, const TModelPlacement& placement);

// Throws PelliscaError when a preset name would not read back as written:
// ';' separates the fields of a preset line, a line break ends the line.
void CheckPresetName(std::string_view name);

// Both writers rewrite the model section of the file a Location
// ("<stored path>|<section>") names. A plain file is replaced atomically; for
// a packed one (".plkez") only its "<base>.plke" entry is replaced, read and
// changed in memory, the other entries stay as they are stored. A missing or
// read-only file, a broken archive, a missing entry or section throws
// PelliscaError and leaves the file as it was.

// Writes the presets as Preset1, Preset2, ... and empties every later
// Preset<n> key of the section, so readers stop after the last one written.
// Returns the section as it is now in the file.
IniSection WritePresetsToModelFile(const std::string& location,
                                   const std::vector<TCameraPreset>& presets);

// Writes ScaleX to Turn with five decimals. Returns the placement as it reads
// back from the file.
TModelPlacement WritePositionToModelFile(const std::string& location,
                                         const TModelPlacement& placement);

} // namespace pellisca
