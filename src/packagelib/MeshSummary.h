#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellisca {

class TUTObject;

// One animation sequence with its names resolved.
struct TMeshAnimSeqSummary {
    std::string Name;
    std::string Group; // "None" when the sequence has no group
    std::int32_t StartFrame = 0;
    std::int32_t NumFrames = 0;
    float Rate = 0.0f;
};

// One material of a LodMesh: its texture slot.
struct TMeshMaterialSummary {
    std::uint32_t PolyFlags = 0;
    std::int32_t TextureIndex = 0;
};

// What a mesh or animation object holds, for listings. Counts of parts the
// object's class does not have are 0.
struct TMeshSummary {
    std::int32_t FrameVerts = 0;
    std::int32_t AnimFrames = 0;
    std::int32_t VertCount = 0; // all frames
    std::int32_t TriCount = 0;
    std::int32_t FaceCount = 0;
    std::int32_t WedgeCount = 0;
    std::int32_t MaterialCount = 0;
    std::int32_t TextureRefCount = 0;
    std::int32_t PointCount = 0; // skeletal meshes
    std::vector<TMeshMaterialSummary> Materials;
    // The texture slots as dotted object paths ("None" for an empty slot).
    std::vector<std::string> TextureRefs;
    std::vector<TMeshAnimSeqSummary> AnimSeqs;
};

// The summary of a parsed Mesh, LodMesh, SkeletalMesh, Animation or
// MeshAnimation reader; nothing for other objects or unparsed ones.
std::optional<TMeshSummary> GetMeshSummary(const TUTObject& object);

} // namespace pellisca
