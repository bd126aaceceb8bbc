#pragma once

// Small mesh packages for the preview's conversion and start tests, written
// into a temporary folder, and the model that names them.

#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/TempDir.h"
#include "models/TModelo.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pellisca::test {

// The packed form of a vertex: x and y in eighths (11 bits), z in quarters
// (10 bits), negative values folded up by the field's range.
inline std::uint32_t PackedVertex(float x, float y, float z) {
    const auto field = [](float value, float steps, std::uint32_t mask) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value * steps))) &
               mask;
    };
    return field(x, 8.0f, 0x7FF) | (field(y, 8.0f, 0x7FF) << 11) | (field(z, 4.0f, 0x3FF) << 22);
}

// Vertex i of frame f of the small meshes: exact in the packed form.
inline std::array<float, 3> SmallVertex(int f, int i) {
    return {static_cast<float>(i + 1) * (f == 0 ? 1.0f : -1.0f), static_cast<float>(10 * f + i),
            0.25f * static_cast<float>(i)};
}

// Two frames of four vertices; sequences "All" (0-1, rate 30.9) and
// "BREATH1" (frame 1, rate 0).
inline MeshContent SmallMeshContent() {
    MeshContent mesh;
    mesh.FrameVerts = 4;
    mesh.AnimFrames = 2;
    for (int f = 0; f < 2; ++f) {
        for (int i = 0; i < 4; ++i) {
            const auto v = SmallVertex(f, i);
            mesh.PackedVerts.push_back(PackedVertex(v[0], v[1], v[2]));
        }
    }
    mesh.Seqs = {{"All", "None", 0, 2, {}, 30.9f}, {"BREATH1", "Waiting", 1, 1, {}, 0.0f}};
    mesh.Textures = {0, 0, 0};
    return mesh;
}

// Four wedges on vertices 3, 2, 1, 0; faces (0 1 2) with material 0 and
// (1 3 2) with material 1; the materials use texture slots 2 and 0.
inline LodContent SmallLodContent() {
    LodContent lod;
    lod.Wedges = {{3, 0, 0}, {2, 255, 0}, {1, 51, 102}, {0, 255, 255}};
    lod.Faces = {{{0, 1, 2}, 0}, {{1, 3, 2}, 1}};
    lod.Materials = {{0, 2}, {0, 0}};
    return lod;
}

// A model of the game (GameIsUT) whose mesh is "<package>.<object>".
inline TModelo MeshModel(const std::string& mesh) {
    TModelo model;
    model.Name = "Mesh Model";
    model.Prefix = "msh";
    model.GameIsUT = true;
    model.Mesh = mesh;
    return model;
}

// Writes the package to gameDir/System/<fileName> and returns its path.
inline std::filesystem::path WriteGamePackage(const TempDir& gameDir, const std::string& fileName,
                                              const MeshPackageBuilder& builder) {
    return gameDir.Write("System/" + fileName, builder.Build());
}

} // namespace pellisca::test
