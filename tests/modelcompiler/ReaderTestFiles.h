#pragma once

// Small model files of the four external formats, built in memory.

#include "mesh/TObjeto3D.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellisca::test {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint32_t v);
void PutU32(Bytes& out, std::uint32_t v);
void PutF32(Bytes& out, float v);

// Unreal 3D.
struct Unreal3DPolygon {
    std::array<std::uint16_t, 3> Vertex{};
    std::uint8_t Type = 0;
    std::uint8_t Texture = 0;
    std::array<std::uint8_t, 6> Uv{}; // U0, V0, U1, V1, U2, V2
};
Bytes Unreal3DData(const std::vector<Unreal3DPolygon>& polygons, int vertexCount);
// Frames of packed vertices, each padded to frameSize bytes (0: 4 per vertex).
Bytes Unreal3DAnim(const std::vector<std::vector<std::uint32_t>>& frames, int frameSize = 0);
// The packed form of (x, y, z) = (-b, -a, c) in steps of 1/8 (x, y) and 1/4 (z).
std::uint32_t PackUnreal3DVertex(float x, float y, float z);

// 3D Studio.
Bytes Chunk3DS(std::uint16_t id, const Bytes& body);
struct ThreeDSObjectSpec {
    std::string Name;
    std::vector<TObjeto3DVertex> Vertices;
    std::vector<TObjeto3DTexCoord> TexCoords;
    std::vector<std::array<std::uint16_t, 3>> Faces;
    std::vector<std::pair<std::string, std::vector<std::uint16_t>>> Groups;
};
Bytes ThreeDSObjectChunk(const ThreeDSObjectSpec& object);
Bytes ThreeDSFileBytes(std::uint32_t release, const std::vector<ThreeDSObjectSpec>& objects);

// MilkShape 3D.
struct MilkShapeTriangleSpec {
    std::array<std::uint16_t, 3> Vertex{};
    std::array<float, 3> S{};
    std::array<float, 3> T{};
};
struct MilkShapeGroupSpec {
    std::string Name;
    std::vector<std::uint16_t> Triangles;
    std::int8_t Material = -1;
};
Bytes MilkShapeFileBytes(const std::vector<TObjeto3DVertex>& vertices,
                         const std::vector<MilkShapeTriangleSpec>& triangles,
                         const std::vector<MilkShapeGroupSpec>& groups,
                         const std::vector<std::string>& materials, std::int32_t frames = 30);

// Painter3D: one mesh's blocks; corners are (1-based vertex, 1-based coordinate).
struct Painter3DMeshSpec {
    std::vector<TObjeto3DVertex> Vertices;
    std::vector<TObjeto3DTexCoord> TexCoords; // as the file holds them (v downward)
    std::vector<std::array<std::pair<int, int>, 3>> Triangles;
};
std::string Painter3DText(const std::vector<Painter3DMeshSpec>& meshes);

} // namespace pellisca::test
