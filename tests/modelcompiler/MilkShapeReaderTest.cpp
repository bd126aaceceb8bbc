/*
 * Reads MilkShape 3D files that are built in memory and checks both the parsed file and the model
 * made from it. ReadMilkShape parses and validates the bytes, then MilkShapeToObjeto converts the
 * result into a TObjeto3D, adding a material for triangles that have none. The last test damages
 * one good file in many ways and expects an error that begins with the file's name.
 */
#include "modelcompiler/MilkShapeReader.h"

#include "ReaderTestFiles.h"
#include "modelcompiler/ReaderLimits.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Bytes;

// Three triangles: one in a group with material 1, one in a group without
// material, one in no group.
Bytes ThreeTriangles() {
    // A triangle is given as its corner indexes, then its three s values, then its three t values.
    // A group is given as name, triangle indexes and material index, where -1 means no material.
    // The 42 is the frame count.
    return test::MilkShapeFileBytes({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 3}},
                                    {{{0, 1, 2}, {0, 1, 1}, {0, 0, 1}},
                                     {{0, 2, 3}, {0.25f, 0.5f, 0.75f}, {0.5f, 0.25f, 0}},
                                     {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}},
                                    {{"body", {0}, 1}, {"loose", {1}, -1}}, {"SKIN1", "Chrome"},
                                    42);
}

TEST(MilkShapeReaderTest, ReadsVerticesTrianglesAndGroupMaterials) {
    const MilkShapeFile file = ReadMilkShape(ThreeTriangles(), "m.ms3d");
    EXPECT_EQ(MilkShapeInformation(file),
              (std::vector<std::string>{"MilkShape3D model", "Triangles = 3",
                                        "Frames    = 42 (cannot select in this version)"}));
    ASSERT_EQ(file.Groups.size(), 2u);
    EXPECT_EQ(file.Groups[0].Name, "body");

    TObjeto3D objeto;
    MilkShapeToObjeto(file, "m.ms3d", objeto);
    // The file states 42 frames, but the conversion yields a single one holding the stored
    // vertices.
    ASSERT_EQ(objeto.Frames.size(), 1u);
    ASSERT_EQ(objeto.Frames[0].size(), 4u);
    EXPECT_FLOAT_EQ(objeto.Frames[0][3].z, 3.0f);
    // The triangles without a material share SKIN0, added after the file's.
    ASSERT_EQ(objeto.MaterialNames.size(), 3u);
    EXPECT_EQ(objeto.MaterialNames[0].Name, "SKIN1");
    EXPECT_EQ(objeto.MaterialNames[1].Name, "Chrome");
    EXPECT_EQ(objeto.MaterialNames[2].Name, "SKIN0");
    ASSERT_EQ(objeto.Triangles.size(), 3u);
    EXPECT_EQ(objeto.Triangles[0].Material, 1);
    EXPECT_EQ(objeto.Triangles[1].Material, 2); // group without material
    EXPECT_EQ(objeto.Triangles[2].Material, 2); // no group
    // Corners do not share texture coordinates: corner c of triangle n uses entry 3n + c, so
    // triangle 1 uses 3, 4 and 5.
    ASSERT_EQ(objeto.TexCoords.size(), 9u);
    const TObjeto3DTriangle& t = objeto.Triangles[1];
    EXPECT_EQ((std::array<int, 3>{t.Vertex[0], t.Vertex[1], t.Vertex[2]}),
              (std::array<int, 3>{0, 2, 3}));
    EXPECT_EQ((std::array<int, 3>{t.TexCoord[0], t.TexCoord[1], t.TexCoord[2]}),
              (std::array<int, 3>{3, 4, 5}));
    // Entry 4 is corner 1 of triangle 1, with s 0.5 and t 0.25, so v is 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(objeto.TexCoords[4].u, 0.5f); // (s, 1 - t)
    EXPECT_FLOAT_EQ(objeto.TexCoords[4].v, 0.75f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[5].v, 1.0f);
}

TEST(MilkShapeReaderTest, TrianglesWithoutMaterialShareOneOfTheirOwn) {
    using Names = std::vector<std::string>;
    const std::vector<test::MilkShapeTriangleSpec> two = {{{0, 1, 2}, {}, {}}, {{0, 2, 1}, {}, {}}};
    struct Case {
        const char* What;
        std::vector<test::MilkShapeGroupSpec> Groups;
        Names Materials;
        Names Expected;
        std::array<int, 2> Triangles;
    };
    // SKIN0 is appended only when some triangle lacks a material and no material has that name in
    // any case. In the last case triangle 1 is in no group and takes the file's own skin0 at index
    // 1. An empty group gives its material to no triangle, so there both use the added SKIN0.
    const Case cases[] = {
        {"every triangle has one",
         {{"a", {0}, 1}, {"b", {1}, 0}},
         {"Body", "Head"},
         {"Body", "Head"},
         {1, 0}},
        {"no groups, no materials", {}, {}, {"SKIN0"}, {0, 0}},
        {"an empty group", {{"a", {}, 0}}, {"Body"}, {"Body", "SKIN0"}, {1, 1}},
        {"the file's own skin0 is taken",
         {{"a", {0}, 0}},
         {"Body", "skin0"},
         {"Body", "skin0"},
         {0, 1}},
    };
    for (const Case& c : cases) {
        const MilkShapeFile file = ReadMilkShape(
            test::MilkShapeFileBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, two, c.Groups, c.Materials),
            "m.ms3d");
        TObjeto3D objeto;
        MilkShapeToObjeto(file, "m.ms3d", objeto);
        Names names;
        for (const TObjeto3DMaterialName& m : objeto.MaterialNames) {
            names.push_back(m.Name);
        }
        EXPECT_EQ(names, c.Expected) << c.What;
        EXPECT_EQ((std::array<int, 2>{objeto.Triangles[0].Material, objeto.Triangles[1].Material}),
                  c.Triangles)
            << c.What;
    }

    // A file whose materials fill every slot has none left for them.
    const Names full(MaxMaterials, "M");
    const MilkShapeFile crowded = ReadMilkShape(
        test::MilkShapeFileBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, two, {{"a", {0}, 0}}, full),
        "m.ms3d");
    TObjeto3D objeto;
    try {
        MilkShapeToObjeto(crowded, "m.ms3d", objeto);
        ADD_FAILURE() << "no error";
    } catch (const PelliscaError& e) {
        EXPECT_STREQ(e.what(), "m.ms3d: the model has more than 128 materials");
    }
    // The refusal must come before any triangle is stored, so the caller is not left with a partly
    // filled list.
    EXPECT_TRUE(objeto.Triangles.empty());
}

TEST(MilkShapeReaderTest, RefusesDamagedFilesNamingTheFile) {
    const Bytes good = ThreeTriangles();
    // Offsets: header 14, vertex count 14, vertices 16 (4 x 15), triangle
    // count 76, triangles 78 (3 x 70), group count 288, group 0 at 290.
    constexpr std::size_t Triangles = 78;
    constexpr std::size_t Group0 = 290;
    struct Case {
        const char* What;
        std::function<void(Bytes&)> Damage;
        const char* Text;
    };
    // Counts are little-endian 16-bit numbers, so writing the high byte makes them huge: 0x40 at
    // offset 15 turns 4 vertices into 0x4004 = 16388. Within a group, the triangle count is at 33,
    // its one triangle index at 35 and the material byte at 37, where 0xFE reads as -2.
    const Case cases[] = {
        {"other header", [](Bytes& b) { b[4] = '1'; }, "m.ms3d is not a valid MilkShape 3D file."},
        {"only the header", [](Bytes& b) { b.resize(9); },
         "m.ms3d is not a valid MilkShape 3D file."},
        {"no counts", [](Bytes& b) { b.resize(14); },
         "m.ms3d: the vertex count: 2 bytes at offset 14 do not fit in the file (0 bytes left)"},
        {"vertex count beyond the file", [](Bytes& b) { b[15] = 0x40; }, "the vertices"},
        {"triangle corner outside the vertices", [](Bytes& b) { b[Triangles + 2] = 4; },
         "triangle 0 uses vertex 4 of 4"},
        {"triangle count beyond the file", [](Bytes& b) { b[77] = 0x10; }, "the triangles"},
        {"group triangle outside", [](Bytes& b) { b[Group0 + 35] = 3; }, "names triangle 3 of 3"},
        {"group triangle count beyond the file", [](Bytes& b) { b[Group0 + 34] = 0xF0; },
         "a group's triangles"},
        {"group material outside", [](Bytes& b) { b[Group0 + 37] = 2; }, "uses material 2 of 2"},
        {"group material below -1", [](Bytes& b) { b[Group0 + 37] = 0xFE; },
         "uses material -2 of 2"},
        {"material list cut", [](Bytes& b) { b.resize(b.size() - 20); }, "the materials"},
        {"animation header cut", [](Bytes& b) { b.resize(b.size() - 2); }, "the animation header"},
        {"infinite vertex",
         [](Bytes& b) {
             // The first vertex's x starts at 17, after a flag byte, and is 0. Setting its top two
             // bytes gives 0x7F800000, the float for infinity.
             b[17 + 3] = 0x7F;
             b[17 + 2] = 0x80;
         },
         "not a finite number"},
    };
    for (const Case& c : cases) {
        // Damage changes its argument, so a fresh copy keeps one case from spoiling the next.
        Bytes bytes = good;
        c.Damage(bytes);
        try {
            ReadMilkShape(bytes, "m.ms3d");
            ADD_FAILURE() << c.What << ": no error";
        } catch (const PelliscaError& e) {
            const std::string text = e.what();
            // A search from the end that may start no later than position 0 matches only at the
            // beginning of the text.
            EXPECT_EQ(text.rfind("m.ms3d", 0), 0u) << c.What << ": " << text;
            EXPECT_NE(text.find(c.Text), std::string::npos) << c.What << ": " << text;
        }
    }
}

} // namespace
} // namespace pellisca
