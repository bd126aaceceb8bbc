#pragma once

// The "Camera Presets" box of the preview and the model's default position:
// the commands of their popup menus. They change the working model; only
// the two save commands write the model file and, after it was written, the
// catalog entry the working model comes from.

#include "models/TModelo.h"
#include "platform/Prompt.h"
#include "preview/SelectionList.h"
#include "render/Scene.h"

#include <string>

namespace pellisca {

// Camera to the preset's camera position, target to its target position.
void ApplyPresetToScene(const TCameraPreset& preset, TScene& scene);

// "Remove" is offered only while more than one preset is listed.
bool PresetRemoveEnabled(const TSelectionList& presets);

// Asks for a name (proposed "Preset#<count + 1>") and appends a preset with
// the current camera and target, selected. Cancel or an empty name: nothing.
// A name holding ';' or a line break throws PelliscaError.
void PresetNew(TModelo& working, TSelectionList& presets, const TScene& scene, Prompt& prompt);
// Asks for a new name of the selected preset; the same answers as for New.
void PresetRename(TModelo& working, TSelectionList& presets, Prompt& prompt);
// Removes the selected preset, then selects and applies the first one. Does
// nothing while only one preset is listed.
void PresetRemove(TModelo& working, TSelectionList& presets, TScene& scene);
// The selected preset takes the current camera and target.
void PresetSet(TModelo& working, const TSelectionList& presets, const TScene& scene);

// Writes the working model's presets into its model file, then both the
// working model and the catalog entry (may be null) take the presets as they
// read back. On failure PelliscaError, and neither model is changed.
void PresetSaveInModelFile(TModelo& working, TModelo* catalogEntry);
// Writes the preview model's scale, position and angles as the default
// placement into the model file of previewModelLocation, then both the
// catalog entry (may be null) and the working model take the placement as it
// reads back. On failure PelliscaError, and neither model is changed.
void SavePosition(const std::string& previewModelLocation, const TScene& scene, TModelo& working,
                  TModelo* catalogEntry);

} // namespace pellisca
