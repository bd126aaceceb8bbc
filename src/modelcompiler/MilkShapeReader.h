#pragma once

// MilkShape 3D binary files (.ms3d), the published layout, little-endian.

#include "mesh/TObjeto3D.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellisca {

struct MilkShapeTriangle {
    std::uint16_t Vertex[3] = {0, 0, 0};
    float S[3] = {0, 0, 0};
    float T[3] = {0, 0, 0};
};

struct MilkShapeGroup {
    std::string Name;
    std::vector<std::uint16_t> Triangles;
    int MaterialIndex = -1; // -1: none
};

struct MilkShapeFile {
    std::vector<TObjeto3DVertex> Vertices;
    std::vector<MilkShapeTriangle> Triangles;
    std::vector<MilkShapeGroup> Groups;
    std::vector<std::string> Materials; // names
    std::int32_t TotalFrames = 0;
};

// A file without the "MS3D000000" header fails with
// "<file> is not a valid MilkShape 3D file."; short files, counts beyond the
// bytes and indices outside their arrays fail naming the file.
MilkShapeFile ReadMilkShape(std::span<const std::uint8_t> bytes, const std::string& fileName);

// "MilkShape3D model", "Triangles = ", "Frames    = ... (cannot select in this version)".
std::vector<std::string> MilkShapeInformation(const MilkShapeFile& file);

// Replaces objeto with the model: vertices as stored, per triangle three new
// texture coordinates (s, 1 - t) and the material of the group holding it;
// the material names in file order. Triangles in no group or in a group
// without material take the material "SKIN0" (added after the file's names
// unless one of them is SKIN0 already).
void MilkShapeToObjeto(const MilkShapeFile& file, const std::string& fileName, TObjeto3D& objeto);

} // namespace pellisca
