/*
 * Reads a MilkShape file in one forward pass and turns the result into the program's own mesh
 * type. ReadMilkShape checks the counts and indices as it goes, so MilkShapeToObjeto can index
 * triangles and materials without testing them again. A file structure built any other way must
 * keep those same rules. The conversion yields a single frame, and the stored frame total serves
 * only the information text.
 */
#include "modelcompiler/MilkShapeReader.h"

#include "modelcompiler/ReaderLimits.h"
#include "platform/Error.h"

#include <string_view>

namespace pellisca {

namespace {

constexpr std::string_view Magic = "MS3D000000";
// Flags 1, three floats 12, bone and reference count 2. The sizes here must match the bytes the
// loops below consume, since the count checks rely on them.
constexpr std::size_t VertexSize = 15;
// Flags 2, three indices 6, normals 36, S and T 12 each, smoothing group and group index 2: 70
// bytes.
constexpr std::size_t TriangleSize = 70;
constexpr std::size_t MaterialSize = 361;
constexpr std::size_t NameSize = 32;

} // namespace

MilkShapeFile ReadMilkShape(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    // The size is tested first because the comparison reads the full length of the header text.
    if (bytes.size() < Magic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), Magic.size()) != Magic) {
        throw PelliscaError(fileName + " is not a valid MilkShape 3D file.");
    }
    ByteReader r(bytes);
    r.SetName(fileName);
    r.Skip(Magic.size(), "the header");
    r.I32("the header"); // version

    MilkShapeFile file;
    const std::uint16_t vertexCount = r.U16("the vertex count");
    // Checked before reserving and looping, so a count the remaining bytes cannot hold is refused
    // at once. The same pattern guards each counted block below.
    r.CheckCount(vertexCount, VertexSize, "the vertices");
    file.Vertices.reserve(vertexCount);
    for (std::uint16_t i = 0; i < vertexCount; ++i) {
        r.U8("a vertex"); // flags
        TObjeto3DVertex v;
        v.x = FiniteF32(r, "a vertex");
        v.y = FiniteF32(r, "a vertex");
        v.z = FiniteF32(r, "a vertex");
        r.Skip(2, "a vertex"); // bone, reference count
        file.Vertices.push_back(v);
    }

    const std::uint16_t triangleCount = r.U16("the triangle count");
    r.CheckCount(triangleCount, TriangleSize, "the triangles");
    file.Triangles.reserve(triangleCount);
    for (std::uint16_t i = 0; i < triangleCount; ++i) {
        MilkShapeTriangle t;
        r.U16("a triangle"); // flags
        for (auto& v : t.Vertex) {
            v = r.U16("a triangle");
            // Vertices come first in the file, so the index can be checked here; a valid one is at
            // most vertexCount - 1.
            if (v >= vertexCount) {
                r.Fail("triangle " + std::to_string(i) + " uses vertex " + std::to_string(v) +
                       " of " + std::to_string(vertexCount));
            }
        }
        r.Skip(36, "a triangle"); // normals
        for (auto& s : t.S) {
            s = FiniteF32(r, "a triangle");
        }
        for (auto& tv : t.T) {
            tv = FiniteF32(r, "a triangle");
        }
        // Group membership is taken from the groups' own triangle lists further on, so the index
        // stored here is passed over.
        r.Skip(2, "a triangle"); // smoothing group, group index
        file.Triangles.push_back(t);
    }

    const std::uint16_t groupCount = r.U16("the group count");
    // Each group takes at least flags, name, count and material.
    r.CheckCount(groupCount, 1 + NameSize + 2 + 1, "the groups");
    file.Groups.reserve(groupCount);
    for (std::uint16_t g = 0; g < groupCount; ++g) {
        MilkShapeGroup group;
        r.U8("a group"); // flags
        group.Name = r.FixedText(NameSize, "a group");
        const std::uint16_t n = r.U16("a group");
        r.CheckCount(n, 2, "a group's triangles");
        group.Triangles.reserve(n);
        for (std::uint16_t i = 0; i < n; ++i) {
            const std::uint16_t t = r.U16("a group");
            if (t >= triangleCount) {
                r.Fail("group \"" + group.Name + "\" names triangle " + std::to_string(t) + " of " +
                       std::to_string(triangleCount));
            }
            group.Triangles.push_back(t);
        }
        // Read as a signed byte, so 0xFF becomes -1, meaning no material.
        group.MaterialIndex = r.I8("a group");
        file.Groups.push_back(std::move(group));
    }

    const std::uint16_t materialCount = r.U16("the material count");
    r.CheckCount(materialCount, MaterialSize, "the materials");
    file.Materials.reserve(materialCount);
    for (std::uint16_t m = 0; m < materialCount; ++m) {
        file.Materials.push_back(r.FixedText(NameSize, "a material"));
        // Only the name is kept; the other 329 bytes are skipped so that the next read starts at
        // the next material.
        r.Skip(MaterialSize - NameSize, "a material");
    }
    // Groups precede materials in the file, so their material indices can be checked only now.
    // With 2 materials, -1, 0 and 1 pass.
    for (const MilkShapeGroup& group : file.Groups) {
        if (group.MaterialIndex < -1 ||
            (group.MaterialIndex >= 0 &&
             static_cast<std::size_t>(group.MaterialIndex) >= file.Materials.size())) {
            r.Fail("group \"" + group.Name + "\" uses material " +
                   std::to_string(group.MaterialIndex) + " of " +
                   std::to_string(file.Materials.size()));
        }
    }

    r.F32("the animation header"); // speed
    r.F32("the animation header"); // current time
    file.TotalFrames = r.I32("the animation header");
    return file;
}

std::vector<std::string> MilkShapeInformation(const MilkShapeFile& file) {
    return {"MilkShape3D model", "Triangles = " + std::to_string(file.Triangles.size()),
            "Frames    = " + std::to_string(file.TotalFrames) + " (cannot select in this version)"};
}

void MilkShapeToObjeto(const MilkShapeFile& file, const std::string& fileName, TObjeto3D& objeto) {
    // The room checks come before any narrowing: texture coordinate indices are cast to 16 bits
    // and material numbers to a signed byte below.
    CheckVertexRoom(file.Vertices.size(), fileName);
    CheckTexCoordRoom(3 * file.Triangles.size(), fileName);
    if (file.Materials.size() > MaxMaterials) {
        throw PelliscaError(fileName + ": the model has more than " + std::to_string(MaxMaterials) +
                            " materials");
    }
    // Built aside and moved into objeto at the end, so an error on the way leaves the caller's
    // mesh untouched.
    TObjeto3D result;
    result.Frames.push_back(file.Vertices);
    result.Triangles.reserve(file.Triangles.size());
    result.TexCoords.reserve(3 * file.Triangles.size());
    for (const MilkShapeTriangle& mt : file.Triangles) {
        TObjeto3DTriangle t;
        for (int k = 0; k < 3; ++k) {
            t.Vertex[k] = mt.Vertex[k];
            // The index is the list's size before the push, so coordinates are not shared between
            // triangles: triangle 2 gets 6, 7 and 8. T is flipped, a stored 0.25 becoming 0.75.
            t.TexCoord[k] = static_cast<std::uint16_t>(result.TexCoords.size());
            result.TexCoords.push_back({mt.S[k], 1.0f - mt.T[k]});
        }
        // Marks the triangle as having no material until a group claims it; the last loop looks
        // for this value.
        t.Material = -1;
        result.Triangles.push_back(t);
    }
    for (const MilkShapeGroup& group : file.Groups) {
        if (group.MaterialIndex == -1) {
            continue;
        }
        for (std::uint16_t t : group.Triangles) {
            // If several groups with a material list the same triangle, the last of them wins.
            result.Triangles[t].Material = static_cast<std::int8_t>(group.MaterialIndex);
        }
    }
    // The file's names go in first and in file order, because the group indices just assigned
    // count from the start of this list.
    for (const std::string& name : file.Materials) {
        result.MaterialNames.push_back({name, 0});
    }
    // Triangles without a material share one of their own, so that they keep
    // a section and a wire bitmap.
    for (TObjeto3DTriangle& t : result.Triangles) {
        if (t.Material < 0) {
            t.Material = static_cast<std::int8_t>(
                AddMaterialName(result.MaterialNames, UngroupedMaterialName, fileName));
        }
    }
    objeto = std::move(result);
}

} // namespace pellisca
