#pragma once

// A code package (.u) holding one vertex-animated LodMesh in the layout of
// package version 69, the one the game and our own reader take:
//
//   TLodMeshContent mesh;          // name, frames, wedges, faces, materials
//   mesh.FrameVerts = ...;         // sequences, scale
//   WriteFileAtomic(folder / "MyModel.u", BuildMeshPackage(mesh, guid));
//
// Vertices are stored packed (11, 11 and 10 bits); the other arrays the
// game keeps for level of detail hold values that reduce nothing.

#include "packagelib/MeshTypes.h"
#include "packagelib/TUTGuid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

inline constexpr std::uint16_t kMeshPackageVersion = 69;
inline constexpr std::uint32_t kMeshExportFlags = 0x000F0004u;
// Texture slots a material may name: the game's skins use eight at most.
inline constexpr int kMaxMeshTextureSlots = 256;

struct TLodMeshSequence {
    std::string Name;
    std::string Group = "None";
    std::int32_t StartFrame = 0;
    std::int32_t NumFrames = 0;
    float Rate = 0.0f; // frames per second
};

// What the package holds. Wedge vertex indices name a vertex of one frame;
// face material indices name an entry of Materials, whose TextureIndex is
// the texture slot.
struct TLodMeshContent {
    std::string Name;
    std::int32_t FrameVerts = 0;
    std::vector<TMeshVertex> Verts; // frame f's vertex v at f * FrameVerts + v
    std::vector<TMeshWedge> Wedges;
    std::vector<TMeshFace> Faces;
    std::vector<TMeshMaterial> Materials;
    std::vector<TLodMeshSequence> Sequences;
    TUTVector Scale{1.0f, 1.0f, 1.0f};
    TUTVector Origin;
    TUTRotator RotOrigin;

    std::int32_t AnimFrames() const {
        return FrameVerts > 0 ? static_cast<std::int32_t>(Verts.size() / FrameVerts) : 0;
    }
};

// The packed form: x and y in eighths (11 bits), z in quarters (10 bits),
// each rounded to the nearest step; negative values wrap within the field.
// Throws PelliscaError for a coordinate outside -127.875..128 (x, y) or
// -127.75..128 (z), or one that is not a number.
std::uint32_t PackMeshVertex(const TMeshVertex& vertex);

// Throws PelliscaError naming the first fault: an empty name, no frames or
// faces, a vertex count that is not whole frames, an index outside its
// array or its 16-bit field, a sequence outside the frames, a texture slot
// outside 0..kMaxMeshTextureSlots - 1, a vertex outside the packed range.
void CheckLodMeshContent(const TLodMeshContent& mesh);

// The whole file; checks the content first.
std::vector<std::uint8_t> BuildMeshPackage(const TLodMeshContent& mesh, const TUTGuid& guid);

} // namespace pellisca
