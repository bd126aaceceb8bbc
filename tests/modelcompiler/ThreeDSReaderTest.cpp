/*
 * Runs 3D Studio files built in memory through ReadThreeDS, which parses all meshes, and
 * ThreeDSMeshToObjeto, which converts one of them by index. Most expectations follow from the mesh
 * in Body, so changing its vertices, faces or groups also changes expected counts, materials and
 * byte offsets further down. The last test damages one good file in many ways and expects an error
 * that begins with the file's name.
 */
#include "modelcompiler/ThreeDSReader.h"

#include "ReaderTestFiles.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Bytes;
using test::ThreeDSObjectSpec;

// The groups are listed against the order of the faces, one has no faces, and face 2 belongs to
// none, so a material number taken by mistake from a face or group index does not match. The mixed
// case in the names shows whether they are kept as written.
ThreeDSObjectSpec Body() {
    ThreeDSObjectSpec o;
    o.Name = "Body";
    o.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2}};
    o.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    o.Faces = {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}};
    o.Groups = {{"Skin2", {1}}, {"SKIN1", {0}}, {"empty", {}}};
    return o;
}

// Has neither coordinates nor groups, to exercise what the conversion supplies by itself, and lies
// away from Body so that the two cannot be confused.
ThreeDSObjectSpec Head() {
    ThreeDSObjectSpec o;
    o.Name = "Head";
    o.Vertices = {{5, 5, 5}, {6, 5, 5}, {6, 6, 5}};
    o.Faces = {{0, 1, 2}};
    return o;
}

TEST(ThreeDSReaderTest, ListsMeshObjectsAndSkipsOthers) {
    // A light object (no triangle mesh) between the two meshes.
    Bytes light;
    for (char c : std::string("Lamp")) {
        light.push_back(static_cast<std::uint8_t>(c));
    }
    // The object's name ends with a zero byte, and the light's chunk begins right behind it.
    light.push_back(0);
    const Bytes lightBody = test::Chunk3DS(0x4600, Bytes(12, 0));
    light.insert(light.end(), lightBody.begin(), lightBody.end());
    Bytes editor = test::ThreeDSObjectChunk(Body());
    const Bytes lamp = test::Chunk3DS(0x4000, light);
    const Bytes head = test::ThreeDSObjectChunk(Head());
    // The order is Body, Lamp, Head, so Head has mesh index 1 only if the lamp takes up no index.
    editor.insert(editor.end(), lamp.begin(), lamp.end());
    editor.insert(editor.end(), head.begin(), head.end());
    Bytes version;
    test::PutU32(version, 3);
    Bytes main = test::Chunk3DS(0x0002, version);
    const Bytes e = test::Chunk3DS(0x3D3D, editor);
    main.insert(main.end(), e.begin(), e.end());

    const ThreeDSFile file = ReadThreeDS(test::Chunk3DS(0x4D4D, main), "m.3ds");
    EXPECT_EQ(file.Release, 3u);
    ASSERT_EQ(file.Meshes.size(), 2u);
    EXPECT_EQ(file.Meshes[0].Name, "Body");
    EXPECT_EQ(file.Meshes[1].Name, "Head");
    // Body has three faces and Head one, so the triangle line is not the file's total of 4, while
    // the mesh line does count both.
    EXPECT_EQ(ThreeDSInformation(file),
              (std::vector<std::string>{"3DStudio model", "Triangles = 3", "Meshes    = 2"}));
}

TEST(ThreeDSReaderTest, KeepsFileOrderAndReversesCornersForOldReleases) {
    struct Case {
        std::uint32_t Release;
        std::array<int, 3> Corners; // of face 1 {0, 2, 3}
    };
    // Releases 1 and 2 reverse the corners; 3 and 7 keep them, and so does 0. Face 1 has three
    // different corners, so a reversal to {3, 2, 0} cannot be mistaken for a rotation such as {2,
    // 3, 0}.
    const Case cases[] = {
        {1, {3, 2, 0}}, {2, {3, 2, 0}}, {3, {0, 2, 3}}, {0, {0, 2, 3}}, {7, {0, 2, 3}}};
    for (const Case& c : cases) {
        const ThreeDSFile file = ReadThreeDS(test::ThreeDSFileBytes(c.Release, {Body()}), "m.3ds");
        TObjeto3D objeto;
        ThreeDSMeshToObjeto(file, 0, "m.3ds", objeto);
        ASSERT_EQ(objeto.Frames.size(), 1u);
        ASSERT_EQ(objeto.Frames[0].size(), 4u);
        EXPECT_FLOAT_EQ(objeto.Frames[0][3].z, 2.0f);
        ASSERT_EQ(objeto.TexCoords.size(), 4u);
        // Body's last coordinate is (0, 1), so v comes through without being flipped.
        EXPECT_FLOAT_EQ(objeto.TexCoords[3].v, 1.0f);
        ASSERT_EQ(objeto.Triangles.size(), 3u);
        const TObjeto3DTriangle& t = objeto.Triangles[1];
        EXPECT_EQ((std::array<int, 3>{t.Vertex[0], t.Vertex[1], t.Vertex[2]}), c.Corners)
            << c.Release;
        // Coordinates belong to vertices in this format, so each corner uses the same number for
        // both. They have to be reversed together, or the texture would be attached to the wrong
        // corners.
        EXPECT_EQ((std::array<int, 3>{t.TexCoord[0], t.TexCoord[1], t.TexCoord[2]}), c.Corners);
    }
}

TEST(ThreeDSReaderTest, FaceGroupsGiveMaterialsAndUngroupedFacesTheirOwn) {
    const ThreeDSFile file = ReadThreeDS(test::ThreeDSFileBytes(3, {Body(), Head()}), "m.3ds");
    TObjeto3D objeto;
    ThreeDSMeshToObjeto(file, 0, "m.3ds", objeto);
    // The group without faces adds no name; face 2 is in no group.
    ASSERT_EQ(objeto.MaterialNames.size(), 3u);
    // Names follow the order of the groups in the file, not of the faces, and the entry for
    // ungrouped faces comes last.
    EXPECT_EQ(objeto.MaterialNames[0].Name, "Skin2");
    EXPECT_EQ(objeto.MaterialNames[1].Name, "SKIN1");
    EXPECT_EQ(objeto.MaterialNames[2].Name, "SKIN0");
    // "Skin2" is entry 0 but holds face 1, and "SKIN1" is entry 1 but holds face 0, so the numbers
    // cross.
    EXPECT_EQ(objeto.Triangles[0].Material, 1);
    EXPECT_EQ(objeto.Triangles[1].Material, 0);
    EXPECT_EQ(objeto.Triangles[2].Material, 2);

    // Object 1 without texture coordinates or groups.
    ThreeDSMeshToObjeto(file, 1, "m.3ds", objeto);
    // objeto still held Body's data before this call, so the smaller counts here also show that
    // the old contents are replaced.
    ASSERT_EQ(objeto.Frames[0].size(), 3u);
    EXPECT_FLOAT_EQ(objeto.Frames[0][0].x, 5.0f);
    // One coordinate per vertex is supplied although the file has none, so the triangles'
    // coordinate indices stay within the list.
    ASSERT_EQ(objeto.TexCoords.size(), 3u);
    ASSERT_EQ(objeto.MaterialNames.size(), 1u);
    EXPECT_EQ(objeto.Triangles[0].Material, 0);
    EXPECT_THROW(ThreeDSMeshToObjeto(file, 2, "m.3ds", objeto), PelliscaError);
}

// Offsets into the file of Body alone, release 3: main header 0, version
// chunk 6 (10 bytes), editor header 16, object header 22, its name 28 ("Body"
// and a zero), mesh header 33, vertex chunk 39 (6 + 2 + 48 bytes).
constexpr std::size_t VertexChunk = 39;
// 6 header bytes, 2 for the count and 4 vertices of 12 bytes make 56, so this chunk starts at 95.
constexpr std::size_t TexCoordChunk = VertexChunk + 56;
// The 4 coordinates take 8 bytes each, which puts the face chunk at 95 + 40 = 135.
constexpr std::size_t FaceChunk = TexCoordChunk + 6 + 2 + 32;

// Overwrites in place, low byte first; the caller must keep at + 1 inside the buffer.
void SetU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

TEST(ThreeDSReaderTest, RefusesDamagedFilesNamingTheFile) {
    const Bytes good = test::ThreeDSFileBytes(3, {Body()});
    // The low bytes of the ids 0x4110, 0x4140 and 0x4120. If the layout of Body changes, the test
    // stops here instead of damaging bytes that belong to something else.
    ASSERT_EQ(good[VertexChunk], 0x10);
    ASSERT_EQ(good[TexCoordChunk], 0x40);
    ASSERT_EQ(good[FaceChunk], 0x20);
    struct Case {
        const char* What;
        std::function<void(Bytes&)> Damage;
        const char* Text;
    };
    // Faces start at FaceChunk + 8 and three of them take 24 bytes, so the first group chunk
    // follows at + 32. Behind its 6-byte header come "Skin2" with its zero (6 bytes) and the count
    // (2 bytes), which puts its only face index at + 46.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "not a 3D Studio file"},
        {"other main chunk", [](Bytes& b) { b[0] = 0x3D; }, "not a 3D Studio file"},
        {"cut in the middle", [](Bytes& b) { b.resize(b.size() / 2); }, "overruns its parent"},
        {"main chunk larger than the file", [](Bytes& b) { SetU32(b, 2, 1u << 30); },
         "overruns its parent"},
        {"chunk size below its header", [](Bytes& b) { SetU32(b, VertexChunk + 2, 3); },
         "chunk 0x4110"},
        {"vertex chunk past its mesh", [](Bytes& b) { SetU32(b, VertexChunk + 2, 5000); },
         "chunk 0x4110"},
        {"vertex count beyond its chunk", [](Bytes& b) { SetU16(b, VertexChunk + 6, 5); },
         "claims 5 vertices"},
        {"coordinate count beyond its chunk", [](Bytes& b) { SetU16(b, TexCoordChunk + 6, 900); },
         "claims 900 texture coordinates"},
        {"face count beyond its chunk", [](Bytes& b) { SetU16(b, FaceChunk + 6, 0xFFFF); },
         "claims 65535 faces"},
        {"face corner outside the vertices", [](Bytes& b) { SetU16(b, FaceChunk + 8 + 2, 4); },
         "uses vertex 4 of 4"},
        {"group face outside the faces",
         [](Bytes& b) { SetU16(b, FaceChunk + 8 + 24 + 6 + 6 + 2, 3); }, "names face 3 of 3"},
        {"group name without its end",
         [](Bytes& b) {
             // The group's body is exactly these 10 bytes: name, count and one index. Overwriting
             // all of them leaves no zero byte before the chunk ends.
             for (std::size_t i = FaceChunk + 8 + 24 + 6; i < FaceChunk + 8 + 24 + 6 + 10; ++i) {
                 b[i] = 'A';
             }
         },
         "name runs past"},
        {"not-a-number vertex", [](Bytes& b) { SetU32(b, VertexChunk + 8, 0x7FC00000); },
         "not a finite number"},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.Damage(bytes);
        try {
            const ThreeDSFile file = ReadThreeDS(bytes, "/models/m.3ds");
            ADD_FAILURE() << c.What << ": no error, " << file.Meshes.size() << " meshes";
        } catch (const PelliscaError& e) {
            const std::string text = e.what();
            // rfind with position 0 can match only at the start, so this demands the path as a
            // prefix.
            EXPECT_EQ(text.rfind("/models/m.3ds", 0), 0u) << c.What << ": " << text;
            EXPECT_NE(text.find(c.Text), std::string::npos) << c.What << ": " << text;
        }
    }
}

} // namespace
} // namespace pellisca
