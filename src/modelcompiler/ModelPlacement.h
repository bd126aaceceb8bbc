#pragma once

// Where a newly compiled model stands in the preview: upright, facing the
// camera at (0, 0, 2000), its height about 80 % of the view's, with the
// camera presets "Front", "Back" and "Face" around it. Computed from the
// bounds of the frame the preview shows first.

#include "mesh/MeshGameFrame.h"
#include "mesh/TObjeto3D.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "models/ModelPresetFile.h"
#include "models/TModelo.h"

#include <string>
#include <vector>

namespace pellisca {

struct ModelPlacement {
    TModelPlacement Position; // the nine numbers of the model section
    std::vector<TCameraPreset> Presets;
};

// Places the vertices as the preview draws them (after its mirroring):
// frame.Forward turns toward the camera, frame.Up up the view, and
// frame.Units gives the game's proportions. A frame without finite
// vertices keeps scale 1 and offset 0.
ModelPlacement PlaceModel(const TObjeto3DFrame& drawn, const TMeshGameFrame& frame);

// A model file's vertices as the preview draws them, as a mesh package
// stores them with no RotOrigin: reflected across y, the game's left-right.
TObjeto3DFrame DrawnModelFileFrame(const TObjeto3DFrame& stored);
// The model file's mesh as the preview draws it: every frame as above, the
// corners turned round with the mirror.
TObjeto3D DrawnModelFile(const TObjeto3D& stored);
// Forward and up of a model file's drawn vertices by format: Unreal 3D up
// along -x (the reader's -b) facing +z; 3D Studio z up facing -y as stored;
// MilkShape 3D and Painter3D y up facing +z as stored.
TMeshGameFrame ModelFileGameFrame(ModelSourceKind kind);

// The frame the preview shows first: the default frame when it exists,
// else frame 0; empty without frames.
const TObjeto3DFrame& ShownFrame(const TObjeto3D& objeto);

// The placement of the model being written: package meshes by the game's
// frame of their mesh, model files by their format.
ModelPlacement PlacementForModel(const TObjeto3D& objeto, const ModelExtensionInput& input);

// The model section's lines for it: ScaleX to Turn, "GameHanded=Yes", then
// Preset1 to Preset3.
std::vector<std::string> PlacementLines(const ModelPlacement& placement);

} // namespace pellisca
