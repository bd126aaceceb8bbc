#pragma once

// The mesh of a model made from a model file: the mesh package its 3DFile
// key names ("<base>.plkm"), read as the preview's TObjeto3D.

#include "mesh/TObjeto3D.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <vector>

namespace pellisca {

class TModelo;

// The bytes of model.File3D: the archive entry of that name when the model
// lives in a .plkez (any letter case), else (and for an archive without the
// entry) the file itself. Throws PelliscaError naming what is missing.
std::vector<std::uint8_t> ReadFile3DBytes(const TModelo& model);

// Reads the first mesh export of the package model.File3D names into
// target, as a game package's mesh is converted (ConvertMeshObject), with
// the vertices taken back through the mesh's Origin and Scale:
// (stored - Origin) * Scale. Throws PelliscaError naming the file; target
// is then empty.
void ReadFile3DMesh(TObjeto3D& target, const TModelo& model, Prompt& prompt);

// ReadFile3DMesh with a failure shown as "ERROR" through the prompt; false
// then, with target empty.
bool ConvertFile3DMesh(TObjeto3D& target, const TModelo& model, Prompt& prompt);

} // namespace pellisca
