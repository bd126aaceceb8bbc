#pragma once

// The mesh file of a model made from a model file: "<base>.plkm", a mesh
// package (the layout of MeshPackageWriter) holding one LodMesh named after
// the model, with every frame, the triangles by material number, their
// texture coordinates and the sequences.

#include "mesh/TObjeto3D.h"
#include "writers/MeshPackageWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

// "<base>.plkm": the file the model's 3DFile key names.
std::string ExternalMeshFileName(const std::string& base);

// The LodMesh of objeto. A triangle keeps its corners' order; its material
// number is its texture slot (triangles of no material, below 0, are left
// out), with the polygon flags of the material's kind (two-sided, masked,
// translucent, modulated). The packed vertices hold 1/8 (x, y) and 1/4 (z)
// steps within +-128: vertices already on those steps are kept as they are;
// any others are fitted into the range axis by axis, the mesh's Scale and
// Origin giving them back as (stored - Origin) * Scale.
TLodMeshContent ExternalMeshContent(const TObjeto3D& objeto, const std::string& name);

// The whole file; PelliscaError "The mesh file <name>.plkm cannot be
// written: ..." when objeto does not fit a mesh package.
std::vector<std::uint8_t> BuildExternalMeshFile(const TObjeto3D& objeto, const std::string& name);

} // namespace pellisca
