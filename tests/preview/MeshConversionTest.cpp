/*
 * Converts small meshes, built on the fly into a game package, to TObjeto3D and checks the result
 * against the builder's input. Convert writes Things.u, describes the model and calls
 * ConvertPackageMesh; the tests then read the shared objeto and the prompt's log. Plain, LOD and
 * skeletal meshes store positions and texture coordinates differently but must arrive in one
 * common form. Mirroring, sequences, the default frame and material numbers are covered too.
 */
#include "fixtures/RecordingPrompt.h"
#include "mesh/PackageMeshConversion.h"
#include "platform/Paths.h"
#include "preview/MeshFixture.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::LodContent;
using test::MeshContent;
using test::MeshPackageBuilder;
using test::SkeletalContent;

// Selects which mesh layout Convert builds.
enum class Kind { Plain, Lod, Skeletal };

class MeshConversionTest : public ::testing::Test {
protected:
    // HomeFolder is set for the whole program, so each test points it at its own temporary folder.
    void SetUp() override { HomeFolder::Set(home.Path()); }

    // Writes Things.u with one mesh "Thing" of the kind into the game folder
    // and converts it.
    bool Convert(Kind kind, bool mirrorX = false, bool gameHanded = false) {
        MeshPackageBuilder b;
        const MeshContent mesh = kind == Kind::Plain ? PlainContent() : test::SmallMeshContent();
        if (kind == Kind::Plain) {
            b.AddMesh("Thing", mesh);
        } else if (kind == Kind::Lod) {
            b.AddLodMesh("Thing", mesh, test::SmallLodContent());
        } else {
            // The skeletal mesh takes frame 0's four vertices as its points. Its animation data is
            // cut to one frame, and PackedVerts to the four entries that belong to it.
            SkeletalContent skeletal;
            for (int i = 0; i < 4; ++i) {
                skeletal.Points.push_back(test::SmallVertex(0, i));
            }
            MeshContent one = mesh;
            one.AnimFrames = 1;
            one.PackedVerts.resize(4);
            b.AddSkeletalMesh("Thing", one, test::SmallLodContent(), skeletal);
        }
        test::WriteGamePackage(game, "Things.u", b);
        TModelo model = test::MeshModel("Things.Thing");
        model.MirrorX = mirrorX;
        model.GameHanded = gameHanded;
        // Repeated calls overwrite Things.u and pass the same objeto, so the conversion has to
        // replace the old contents and not add to them.
        return ConvertPackageMesh(objeto, model, game.Path(), prompt);
    }

    // Two frames of four vertices, triangles (0 1 2) and (3 2 1) in texture
    // slots 1 and 9.
    static MeshContent PlainContent() {
        MeshContent mesh = test::SmallMeshContent();
        // Each row holds three vertex numbers, three u, v byte pairs, a zero and the texture slot.
        // Bytes are divided by 255 and v is flipped: vertex 2 with 51, 102 becomes u = 0.2 and v =
        // 1 - 0.4 = 0.6.
        mesh.Tris = {{{0, 1, 2}, {0, 0, 255, 0, 51, 102}, 0, 1},
                     {{3, 2, 1}, {255, 255, 0, 255, 10, 20}, 0, 9}};
        return mesh;
    }

    test::TempDir home;
    test::TempDir game;
    test::RecordingPrompt prompt;
    TObjeto3D objeto;
};

TEST_F(MeshConversionTest, LodMeshGetsOneVertexAndTexCoordPerWedgeInEveryFrame) {
    ASSERT_TRUE(Convert(Kind::Lod));
    EXPECT_TRUE(prompt.Log.empty());
    const LodContent lod = test::SmallLodContent();
    ASSERT_EQ(objeto.Frames.size(), 2u);
    for (int f = 0; f < 2; ++f) {
        ASSERT_EQ(objeto.Frames[f].size(), 4u);
        for (int w = 0; w < 4; ++w) {
            // A wedge takes its position from the vertex it names, so two wedges on one vertex
            // would have equal positions and separate texture coordinates.
            const auto expected = test::SmallVertex(f, lod.Wedges[w].Vertex);
            EXPECT_EQ(objeto.Frames[f][w].x, expected[0]) << f << " " << w;
            // Mirrored across the game's left-right axis: y.
            EXPECT_EQ(objeto.Frames[f][w].y, -expected[1]) << f << " " << w;
            EXPECT_EQ(objeto.Frames[f][w].z, expected[2]) << f << " " << w;
        }
    }
    ASSERT_EQ(objeto.TexCoords.size(), 4u);
    EXPECT_FLOAT_EQ(objeto.TexCoords[0].u, 0.0f);
    // The v axis is turned over: a stored 0 becomes 1, and a stored 255 becomes 0.
    EXPECT_FLOAT_EQ(objeto.TexCoords[0].v, 1.0f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[1].u, 1.0f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[2].u, 0.2f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[2].v, 0.6f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[3].v, 0.0f);
    ASSERT_EQ(objeto.Triangles.size(), 2u);
    // The face's material routes it: material 0 uses slot 2, material 1 slot 0.
    EXPECT_EQ(objeto.Triangles[0].Material, 2);
    EXPECT_EQ(objeto.Triangles[1].Material, 0);
    // Mirrored, so the corners turn round.
    EXPECT_EQ(objeto.Triangles[1].TexCoord[0], 2);
    EXPECT_EQ(objeto.Triangles[1].TexCoord[1], 3);
    EXPECT_EQ(objeto.Triangles[1].TexCoord[2], 1);
}

TEST_F(MeshConversionTest, SequencesKeepTheirValuesAndBreath1GivesTheDefaultFrame) {
    ASSERT_TRUE(Convert(Kind::Lod));
    ASSERT_EQ(objeto.Sequences.size(), 2u);
    EXPECT_EQ(objeto.Sequences[0].Name, "All");
    EXPECT_EQ(objeto.Sequences[0].FirstFrame, 0);
    EXPECT_EQ(objeto.Sequences[0].FrameCount, 2);
    EXPECT_EQ(objeto.Sequences[0].Rate, 30); // truncated
    EXPECT_EQ(objeto.Sequences[1].Name, "BREATH1");
    EXPECT_EQ(objeto.Sequences[1].Rate, 0);
    // The default frame is the first frame of the Breath1 sequence, found here although the name
    // is in capitals.
    EXPECT_EQ(objeto.DefaultFrame, 1);
    EXPECT_TRUE(objeto.MaterialNames.empty());
}

TEST_F(MeshConversionTest, PlainMeshGetsThreeTexCoordsPerTriangle) {
    ASSERT_TRUE(Convert(Kind::Plain));
    ASSERT_EQ(objeto.Frames.size(), 2u);
    for (int f = 0; f < 2; ++f) {
        ASSERT_EQ(objeto.Frames[f].size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // A plain mesh has no wedges, so its vertices keep their own numbers.
            EXPECT_EQ(objeto.Frames[f][i].x, test::SmallVertex(f, i)[0]);
            EXPECT_EQ(objeto.Frames[f][i].y, -test::SmallVertex(f, i)[1]);
        }
    }
    // Mirrored, so the corners turn round: (2 1 0) and (1 2 3).
    ASSERT_EQ(objeto.TexCoords.size(), 6u);
    // After the turn the first corner is vertex 2, so its pair 51, 102 comes first, followed by
    // vertex 1 with 255, 0.
    EXPECT_FLOAT_EQ(objeto.TexCoords[0].u, 0.2f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[0].v, 0.6f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[1].u, 1.0f);
    EXPECT_FLOAT_EQ(objeto.TexCoords[1].v, 1.0f);
    ASSERT_EQ(objeto.Triangles.size(), 2u);
    EXPECT_EQ(objeto.Triangles[1].Vertex[0], 1);
    // The second triangle's own three coordinates start at index 3, and its first corner is now
    // vertex 1.
    EXPECT_EQ(objeto.Triangles[1].TexCoord[0], 3);
    EXPECT_EQ(objeto.Triangles[0].Material, 1);
    EXPECT_EQ(objeto.Triangles[1].Material, 9);
}

// Corner order of the first triangle and the signs of x and y for every
// kind of mesh: the game's view (no MirrorX) mirrors y, MirrorX of a file
// written for the game's view shows the mesh as stored, MirrorX of an older
// file negates x as it always did. Every mirror turns the corners round.
TEST_F(MeshConversionTest, MirroringFollowsMirrorXAndTheFileItCameFrom) {
    struct Case {
        Kind MeshKind;
        bool MirrorX;
        bool GameHanded;
        std::array<int, 3> Corners; // vertex indices of the first triangle
        float SignX;
        float SignY;
    };
    // GameHanded makes no difference until MirrorX is set, as the first two rows show. Skeletal
    // meshes come out with the opposite corner order to the other kinds in the same situation:
    // unmirrored they give 2 1 0 where LOD and plain give 0 1 2.
    const Case cases[] = {
        {Kind::Lod, false, false, {2, 1, 0}, 1, -1},
        {Kind::Lod, false, true, {2, 1, 0}, 1, -1},
        {Kind::Lod, true, true, {0, 1, 2}, 1, 1},
        {Kind::Lod, true, false, {2, 1, 0}, -1, 1},
        {Kind::Skeletal, false, true, {0, 1, 2}, 1, -1},
        {Kind::Skeletal, true, true, {2, 1, 0}, 1, 1},
        {Kind::Skeletal, true, false, {0, 1, 2}, -1, 1},
        {Kind::Plain, false, true, {2, 1, 0}, 1, -1},
        {Kind::Plain, true, true, {0, 1, 2}, 1, 1},
        {Kind::Plain, true, false, {2, 1, 0}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.MeshKind) << " mirror " << c.MirrorX
                                        << " game-handed " << c.GameHanded);
        ASSERT_TRUE(Convert(c.MeshKind, c.MirrorX, c.GameHanded));
        const TObjeto3DTriangle& tri = objeto.Triangles.at(0);
        EXPECT_EQ((std::array<int, 3>{tri.Vertex[0], tri.Vertex[1], tri.Vertex[2]}), c.Corners);
        // Texture coordinates follow the corners.
        if (c.MeshKind == Kind::Plain) {
            // The first corner is vertex 2 or vertex 0, whose stored u bytes are 51 and 0, hence
            // 0.2 or 0.
            EXPECT_FLOAT_EQ(objeto.TexCoords[tri.TexCoord[0]].u, tri.Vertex[0] == 2 ? 0.2f : 0.0f);
        } else {
            // Wedge meshes have one vertex and one texture coordinate per wedge, so both indices
            // are the same.
            EXPECT_EQ(tri.TexCoord[0], tri.Vertex[0]);
        }
        // Vertex 1 of a plain mesh and wedge 0 (on vertex 3) of the others.
        const std::size_t v = c.MeshKind == Kind::Plain ? 1 : 0;
        const auto stored = test::SmallVertex(0, c.MeshKind == Kind::Plain ? 1 : 3);
        // A stored zero would compare equal under either sign and hide a wrong mirror.
        ASSERT_NE(stored[0], 0.0f);
        ASSERT_NE(stored[1], 0.0f);
        EXPECT_EQ(objeto.Frames[0][v].x, c.SignX * stored[0]);
        EXPECT_EQ(objeto.Frames[0][v].y, c.SignY * stored[1]);
        EXPECT_EQ(objeto.Frames[0][v].z, stored[2]);
    }
}

TEST_F(MeshConversionTest, SkeletalMeshTakesItsPositionsFromThePoints) {
    ASSERT_TRUE(Convert(Kind::Skeletal));
    ASSERT_EQ(objeto.Frames.size(), 1u);
    const LodContent lod = test::SmallLodContent();
    for (int w = 0; w < 4; ++w) {
        // z is compared because mirroring changes only x or y, so no sign has to be allowed for.
        EXPECT_EQ(objeto.Frames[0][w].z, test::SmallVertex(0, lod.Wedges[w].Vertex)[2]);
    }
}

TEST_F(MeshConversionTest, FrameCountZeroGivesOneFrame) {
    MeshPackageBuilder b;
    MeshContent mesh = test::SmallMeshContent();
    // The count says no frames, yet the four packed vertices of one frame are there, and they have
    // to be used.
    mesh.AnimFrames = 0;
    mesh.PackedVerts.resize(4);
    // With no sequences there is no Breath1, so the default frame stays 0.
    mesh.Seqs = {};
    b.AddLodMesh("Thing", mesh, test::SmallLodContent());
    test::WriteGamePackage(game, "Things.u", b);
    ASSERT_TRUE(ConvertPackageMesh(objeto, test::MeshModel("Things.Thing"), game.Path(), prompt));
    ASSERT_EQ(objeto.Frames.size(), 1u);
    EXPECT_EQ(objeto.Frames[0].size(), 4u);
    EXPECT_EQ(objeto.DefaultFrame, 0);
}

// Only 0 to 127 pass unchanged. Wrapping would turn an invalid slot into another valid-looking
// number and give the triangle the wrong texture, so the rest become -1.
TEST_F(MeshConversionTest, TextureSlotsOutsideTheInt8RangeBecomeNoMaterial) {
    EXPECT_EQ(MaterialNumber(0), 0);
    EXPECT_EQ(MaterialNumber(7), 7);
    EXPECT_EQ(MaterialNumber(127), 127);
    EXPECT_EQ(MaterialNumber(128), -1); // would wrap to -128
    EXPECT_EQ(MaterialNumber(264), -1); // would wrap to 8
    EXPECT_EQ(MaterialNumber(-1), -1);
    EXPECT_EQ(MaterialNumber(-250), -1); // would wrap to 6
}

TEST_F(MeshConversionTest, SequencesPastTheLastFrameAreLeftOutWithAWarning) {
    MeshPackageBuilder b;
    MeshContent mesh = test::SmallMeshContent();
    // A sequence fits when it has at least one frame and first + count is at most 2. All (0 + 2)
    // and Wave (1 + 1) fit, Breath1 (1 + 2 = 3) runs past the end, and Empty has no frames.
    mesh.Seqs = {{"All", "None", 0, 2, {}, 30.0f},
                 {"Breath1", "None", 1, 2, {}, 10.0f},
                 {"Empty", "None", 0, 0, {}, 10.0f},
                 {"Wave", "None", 1, 1, {}, 10.0f}};
    b.AddLodMesh("Thing", mesh, test::SmallLodContent());
    test::WriteGamePackage(game, "Things.u", b);
    // Sequences that are left out do not make the conversion fail.
    ASSERT_TRUE(ConvertPackageMesh(objeto, test::MeshModel("Things.Thing"), game.Path(), prompt));
    ASSERT_EQ(objeto.Sequences.size(), 2u);
    EXPECT_EQ(objeto.Sequences[0].Name, "All");
    EXPECT_EQ(objeto.Sequences[1].Name, "Wave");
    // The left-out Breath1 gives no default frame.
    EXPECT_EQ(objeto.DefaultFrame, 0);
    // Both sequences are named in a single warning, one line each.
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "warning");
    EXPECT_EQ(prompt.Log[0].Caption, "WARNING");
    EXPECT_EQ(prompt.Log[0].Text, "Mesh Thing has 2 frames; these animations do not fit in them "
                                  "and are left out:\nBreath1 (first frame 1, 2 frames)\n"
                                  "Empty (first frame 0, 0 frames)");
}

} // namespace
} // namespace pellisca
