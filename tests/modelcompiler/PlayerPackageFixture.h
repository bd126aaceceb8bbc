#pragma once

// Packages with player classes and meshes for the package scan, compile and
// set-up tests, built in code.

#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/ScriptBodyBuilder.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca::test {

// A class body without script whose defaults are the given property list.
inline std::int32_t AddPlayerClass(PackageBuilder& b, std::string_view name,
                                   const std::vector<std::uint8_t>& defaults,
                                   std::int32_t super = 0) {
    ScriptBodyBuilder body(b, 69);
    body.Field(0, 0).Struct(0, 0, "C", 0).StateTail().ClassTail(0).Bytes(defaults);
    PackageBuilder::Export row;
    row.ObjectName = std::string(name);
    row.SuperRef = super;
    row.Body = body.Body();
    return b.AddExport(row);
}

// An import of object name of class className that lives in packageName.
inline std::int32_t ImportFrom(PackageBuilder& b, std::string_view packageName,
                               std::string_view classPackage, std::string_view className,
                               std::string_view name) {
    const std::int32_t outer = b.AddImport("Core", "Package", 0, packageName);
    return b.AddImport(classPackage, className, outer, name);
}

inline std::uint32_t Packed(float x, float y, float z) {
    const auto field = [](float value, float steps, std::uint32_t mask) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value * steps))) &
               mask;
    };
    return field(x, 8.0f, 0x7FF) | (field(y, 8.0f, 0x7FF) << 11) | (field(z, 4.0f, 0x3FF) << 22);
}

// Two frames of four vertices: frame f's vertex i is (i+1 + 10f, 2i, f).
inline MeshContent TwoFrameMesh() {
    MeshContent mesh;
    mesh.FrameVerts = 4;
    mesh.AnimFrames = 2;
    for (int f = 0; f < 2; ++f) {
        for (int i = 0; i < 4; ++i) {
            mesh.PackedVerts.push_back(Packed(static_cast<float>(i + 1 + 10 * f),
                                              static_cast<float>(2 * i), static_cast<float>(f)));
        }
    }
    mesh.Seqs = {{"Run", "None", 0, 2, {}, 15.5f}, {"Breath1", "Waiting", 1, 1, {}, 8.0f}};
    mesh.Textures = {0, 0, 0, 0};
    return mesh;
}

// Wedges on vertices 0-3; faces (0 1 2) material 0, (1 3 2) material 1,
// (0 2 3) material 2. Materials: slot 0 plain, slot 1 masked (0x102),
// slot 3 modulated (0x140).
inline LodContent ThreeFaceLod() {
    LodContent lod;
    lod.Wedges = {{0, 0, 0}, {1, 255, 0}, {2, 0, 255}, {3, 255, 255}};
    lod.Faces = {{{0, 1, 2}, 0}, {{1, 3, 2}, 1}, {{0, 2, 3}, 2}};
    lod.Materials = {{0, 0}, {0x102, 1}, {0x140, 3}};
    return lod;
}

} // namespace pellisca::test
