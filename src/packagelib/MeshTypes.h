#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pellisca {

// Records read from mesh and animation data blocks.

struct TUTVector {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

struct TUTRotator {
    std::int32_t Pitch = 0;
    std::int32_t Yaw = 0;
    std::int32_t Roll = 0;
};

struct TUTQuat {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;
};

struct TUTBoundingBox {
    TUTVector Min;
    TUTVector Max;
    std::uint8_t IsValid = 0;
};

struct TUTBoundingSphere {
    TUTVector Center;
    float W = -1.0f; // not stored before version 62
};

// A vertex position, unpacked from its stored form.
struct TMeshVertex {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

struct TMeshUV {
    std::uint8_t U = 0;
    std::uint8_t V = 0;
};

struct TMeshTri {
    std::array<std::int32_t, 3> VertexIndex{};
    std::array<TMeshUV, 3> UV{};
    std::uint32_t PolyFlags = 0;
    std::int32_t TextureIndex = 0; // into the mesh's texture slots
};

struct TUT_Struct_AnimNotify {
    float Time = 0.0f;
    std::int32_t Function = 0; // name index
};

struct TUT_Struct_AnimSeq {
    std::int32_t Name = 0;  // name index
    std::int32_t Group = 0; // name index; "None" without a group
    std::int32_t StartFrame = 0;
    std::int32_t NumFrames = 0;
    std::vector<TUT_Struct_AnimNotify> Notifys;
    float Rate = 0.0f;
};

struct TMeshConnect {
    std::int32_t NumVertTriangles = 0;
    std::int32_t TriangleListOffset = 0;
};

// A face corner of a LodMesh: a vertex of each frame and its texture coordinates.
struct TMeshWedge {
    std::int32_t VertexIndex = 0;
    std::uint8_t U = 0;
    std::uint8_t V = 0;
};

struct TMeshFace {
    std::array<std::int32_t, 3> WedgeIndex{};
    std::int32_t MaterialIndex = 0;
};

struct TMeshMaterial {
    std::uint32_t PolyFlags = 0;
    std::int32_t TextureIndex = 0; // into the mesh's texture slots
};

struct TMeshExtWedge {
    std::uint16_t VertexIndex = 0;
    std::uint16_t Flags = 0;
    float U = 0.0f;
    float V = 0.0f;
};

struct TMeshBone {
    std::int32_t Name = 0; // name index
    std::uint32_t Flags = 0;
    TUTQuat Orientation;
    TUTVector Position;
    float Length = 0.0f;
    float XSize = 0.0f;
    float YSize = 0.0f;
    float ZSize = 0.0f;
    std::int32_t NumChildren = 0;
    std::int32_t ParentIndex = 0;
};

struct TMeshBoneWeightIndex {
    std::uint16_t WeightIndex = 0;
    std::uint16_t Number = 0;
    std::uint16_t DetailA = 0;
    std::uint16_t DetailB = 0;
};

// Point index in the low half, weight in the high half.
struct TMeshBoneWeight {
    std::uint32_t Value = 0;
    std::uint16_t PointIndex() const { return static_cast<std::uint16_t>(Value & 0xFFFFu); }
    std::uint16_t Weight() const { return static_cast<std::uint16_t>(Value >> 16); }
};

struct TMeshNamedBone {
    std::int32_t Name = 0; // name index
    std::uint32_t Flags = 0;
    std::int32_t ParentIndex = 0;
};

struct TUT_Struct_AnalogTrack {
    std::uint32_t Flags = 0;
    std::vector<TUTQuat> KeyRotations;
    std::vector<TUTVector> KeyPositions;
    std::vector<float> KeyTimes;
};

struct TUT_Struct_MotionChunk {
    TUTVector RootSpeed;
    float TrackTime = 0.0f;
    std::int32_t StartBone = 0;
    std::uint32_t Flags = 0;
    std::vector<std::int32_t> BoneIndices;
    std::vector<TUT_Struct_AnalogTrack> BoneTracks;
    TUT_Struct_AnalogTrack RootTrack;
};

// Origin and axes of the weapon attachment.
struct TMeshWeaponAdjust {
    TUTVector Origin;
    TUTVector XAxis;
    TUTVector YAxis;
    TUTVector ZAxis;
};

} // namespace pellisca
