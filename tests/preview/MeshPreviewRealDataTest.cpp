/*
 * Converts real meshes from the shared test data and compares the result with what the package
 * reader gives for the same export. Convert fills the fixture's object, and CompareWithReader then
 * opens the package a second time and checks that object corner by corner, so it has to run after
 * a successful Convert with the same mesh and the same mirrorX. A table holds the expected counts
 * for each mesh. Where the data is absent the tests skip.
 */
#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "mesh/PackageMeshConversion.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "preview/MeshFixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>

namespace pellisca {
namespace {

struct RealMesh {
    const char* Folder;  // below the shared test data
    const char* Package; // file name without ".u"
    const char* Object;
    int Frames;
    // For a mesh with LOD faces this is the number of wedges, since the converted frames hold one
    // vertex per wedge.
    int VerticesPerFrame;
    int Triangles;
    int Sequences;
    // A value of -1 leaves out the comparison with the table; a breath1 sequence is still checked
    // against the default frame.
    int DefaultFrame;
    int RightAxis; // the mesh's axis the game shows as left-right (RotOrigin)
};

// The cow has to stay first, because the second test takes it as kMeshes[0].
const RealMesh kMeshes[] = {
    {"playermesh", "epiccustommodels", "TCowMesh", 266, 579, 592, 64, 17, 1},
    {"playermesh", "epiccustommodels", "tnalimesh", 379, 455, 568, 64, -1, 0},
    {"playermesh", "epiccustommodels", "TSkM", 519, 707, 838, 68, -1, 1},
    {"mesh", "relics", "RelicSkull", 30, 123, 236, 2, 0, 1},
    {"mesh", "relics", "RelicHelmet", 30, 165, 194, 2, 0, 1},
    {"mesh", "relics", "RelicRedemption", 1, 216, 316, 2, 0, 1},
};

class MeshPreviewRealDataTest : public ::testing::Test {
protected:
    // Converts the mesh with the package in the home folder; empty path
    // when the file is absent.
    bool Convert(const RealMesh& m, bool mirrorX) {
        HomeFolder::Set(test::SharedTestData() / m.Folder);
        TModelo model = test::MeshModel(std::string(m.Package) + "." + m.Object);
        // A model of no game is looked up in the home folder alone, which was just set to the data
        // folder. The game folder stays empty.
        model.GameIsUT = false;
        model.MirrorX = mirrorX;
        return ConvertPackageMesh(objeto, model, game.Path(), prompt);
    }

    static bool Present(const RealMesh& m) {
        const auto root = test::SharedTestData();
        // An empty root means there is no shared data at all; it is tested first so that no
        // relative path is probed.
        return !root.empty() &&
               std::filesystem::exists(root / m.Folder / (std::string(m.Package) + ".u"));
    }

    // Every position, corner and material against the mesh as the package
    // reader gives it: without MirrorX mirrored across the game's left-right
    // axis, with the old MirrorX x negated; corners turned round by both.
    void CompareWithReader(const RealMesh& m, bool mirrorX) {
        TUTPackage package(test::SharedTestData() / m.Folder / (std::string(m.Package) + ".u"));
        // The export may be of either class, so the plain one is tried when no LodMesh has the
        // name.
        int index = package.FindExport(m.Object, "LodMesh");
        if (index < 0) {
            index = package.FindExport(m.Object, "Mesh");
        }
        ASSERT_GE(index, 0);
        auto& mesh = dynamic_cast<TUTObjectClassMesh&>(package.GetExport(index)->GetObject());
        ObjectReadGuard read(mesh);
        std::array<float, 3> sign{1.0f, 1.0f, 1.0f};
        // Exactly one axis changes sign. For the cow that is y (RightAxis 1) without mirrorX and x
        // with it.
        sign[static_cast<std::size_t>(mirrorX ? 0 : m.RightAxis)] = -1.0f;
        const auto* lod = dynamic_cast<const TUTObjectClassLodMesh*>(&mesh);
        // A LodMesh without faces is compared like a plain mesh, by its triangles.
        const bool wedges = lod != nullptr && lod->FaceCount() > 0;
        for (std::size_t f = 0; f < objeto.Frames.size(); ++f) {
            for (std::size_t i = 0; i < objeto.Frames[f].size(); ++i) {
                // Vertices of all frames lie one after another in Verts. With wedges, a wedge on
                // vertex 10 with 2 special vertices, in frame 3 of 100 vertices, reads 10 + 2 +
                // 300 = 312. Without wedges the vertex number is i itself plus the frame's offset.
                const std::size_t source =
                    wedges
                        ? static_cast<std::size_t>(lod->Wedges[i].VertexIndex + lod->SpecialVerts) +
                              f * static_cast<std::size_t>(mesh.FrameVerts)
                        : f * static_cast<std::size_t>(mesh.FrameVerts) + i;
                const TMeshVertex& v = mesh.Verts[source];
                // Exact comparison is right here, since a change of sign doesn't round.
                ASSERT_EQ(objeto.Frames[f][i].x, sign[0] * v.X) << f << " " << i;
                ASSERT_EQ(objeto.Frames[f][i].y, sign[1] * v.Y) << f << " " << i;
                ASSERT_EQ(objeto.Frames[f][i].z, sign[2] * v.Z) << f << " " << i;
            }
        }
        for (std::size_t t = 0; t < objeto.Triangles.size(); ++t) {
            const TObjeto3DTriangle& tri = objeto.Triangles[t];
            for (int c = 0; c < 3; ++c) {
                // Mirroring one axis turns a triangle's front to the back. Taking the corners as
                // 2, 1, 0 turns it round again.
                const int corner = 2 - c;
                if (wedges) {
                    const TMeshFace& face = lod->Faces[t];
                    ASSERT_EQ(tri.Vertex[c], face.WedgeIndex[corner]) << t;
                    // A wedge has its own texture position, so one index serves for both vertex
                    // and texture coordinate. Plain triangles keep theirs per corner and are
                    // compared by value.
                    ASSERT_EQ(tri.TexCoord[c], face.WedgeIndex[corner]) << t;
                } else {
                    ASSERT_EQ(tri.Vertex[c], mesh.Tris[t].VertexIndex[corner]) << t;
                    // The v axis is turned over: a stored V of 0 becomes 1 and 255 becomes 0.
                    ASSERT_FLOAT_EQ(objeto.TexCoords[tri.TexCoord[c]].v,
                                    1.0f - mesh.Tris[t].UV[corner].V / 255.0f);
                }
            }
            // A LOD face names a material, which in turn names the texture slot; a plain triangle
            // holds the slot directly.
            const std::int32_t slot =
                wedges ? lod->Materials[static_cast<std::size_t>(lod->Faces[t].MaterialIndex)]
                             .TextureIndex
                       : mesh.Tris[t].TextureIndex;
            ASSERT_EQ(tri.Material, slot) << t;
        }
    }

    test::TempDir game;
    test::RecordingPrompt prompt;
    TObjeto3D objeto;
};

TEST_F(MeshPreviewRealDataTest, PlayerAndRelicMeshesConvertWithAllTheirFrames) {
    // Counts the meshes found, so that the test is skipped only when none of them is there; a
    // partial set of data is still tested.
    int converted = 0;
    for (const RealMesh& m : kMeshes) {
        SCOPED_TRACE(m.Object);
        if (!Present(m)) {
            continue;
        }
        ++converted;
        ASSERT_TRUE(Convert(m, false));
        // The log isn't cleared between meshes, so this covers all conversions so far.
        EXPECT_TRUE(prompt.Log.empty());
        ASSERT_EQ(objeto.Frames.size(), static_cast<std::size_t>(m.Frames));
        for (const auto& frame : objeto.Frames) {
            ASSERT_EQ(frame.size(), static_cast<std::size_t>(m.VerticesPerFrame));
        }
        EXPECT_EQ(objeto.Triangles.size(), static_cast<std::size_t>(m.Triangles));
        EXPECT_EQ(objeto.Sequences.size(), static_cast<std::size_t>(m.Sequences));
        for (const TObjeto3DSequence& seq : objeto.Sequences) {
            // The cow's Breath1, for example, ends at 17 + 14 = 31 of 266 frames.
            EXPECT_LE(seq.FirstFrame + seq.FrameCount, m.Frames) << seq.Name;
            if (SameText(seq.Name, "breath1")) {
                EXPECT_EQ(objeto.DefaultFrame, seq.FirstFrame);
            }
        }
        if (m.DefaultFrame >= 0) {
            EXPECT_EQ(objeto.DefaultFrame, m.DefaultFrame);
        }
        for (const TObjeto3DTexCoord& uv : objeto.TexCoords) {
            ASSERT_TRUE(uv.u >= 0.0f && uv.u <= 1.0f && uv.v >= 0.0f && uv.v <= 1.0f);
        }
        CompareWithReader(m, false);
    }
    if (converted == 0) {
        GTEST_SKIP() << test::MissingSharedData({"playermesh/epiccustommodels.u", "mesh/relics.u"});
    }
}

TEST_F(MeshPreviewRealDataTest, CowSequencesRatesAndMirroring) {
    const RealMesh& cow = kMeshes[0];
    if (!Present(cow)) {
        GTEST_SKIP() << test::MissingSharedData({"playermesh/epiccustommodels.u"});
    }
    ASSERT_TRUE(Convert(cow, false));
    const auto breath = std::find_if(objeto.Sequences.begin(), objeto.Sequences.end(),
                                     [](const auto& seq) { return seq.Name == "Breath1"; });
    ASSERT_NE(breath, objeto.Sequences.end());
    EXPECT_EQ(breath->FirstFrame, 17);
    EXPECT_EQ(breath->FrameCount, 14);
    EXPECT_EQ(breath->Rate, 6);
    // The cow's faces go to texture slots 1 and 2 (actors 2 and 3).
    std::map<int, int> perMaterial;
    for (const TObjeto3DTriangle& tri : objeto.Triangles) {
        ++perMaterial[tri.Material];
    }
    // 308 + 284 = 592, the cow's full number of triangles, so no face falls to another slot.
    EXPECT_EQ(perMaterial, (std::map<int, int>{{1, 308}, {2, 284}}));

    // This refills objeto, and breath points into its sequences, so the checks on breath have to
    // come before it.
    ASSERT_TRUE(Convert(cow, true));
    CompareWithReader(cow, true);
}

} // namespace
} // namespace pellisca
