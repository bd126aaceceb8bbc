#pragma once

// The material names and kinds of a package mesh for the model compiler:
// one entry per texture slot, named "SKIN<n>" when something uses it, its
// tag the largest section kind (0 normal, 1 two-sided, 2 masked,
// 3 translucent, 4 modulated) its materials' poly flags give.

#include "mesh/TObjeto3D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

class TUTObjectClassMesh;

struct PackageMaterials {
    std::vector<TObjeto3DMaterialName> Names;
    // Information lines: texture slots that get no section because they lie
    // above the highest slot counted.
    std::vector<std::string> Notes;
};

// Level-of-detail and skeletal meshes (faces): entries for slots 0 to the
// highest TextureIndex among materials whose texture reference is not an
// import. Plain meshes: the same over the triangles, and only triangles
// whose texture reference is not an import name their slot.
PackageMaterials PackageMeshMaterials(const TUTObjectClassMesh& mesh);

// Section kind of a level-of-detail material's poly flags.
std::int32_t LodMaterialKind(std::uint32_t polyFlags);
// Section kind of a plain mesh triangle's poly flags.
std::int32_t TriangleKind(std::uint32_t polyFlags);

} // namespace pellisca
