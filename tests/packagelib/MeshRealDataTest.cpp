/*
 * Reads meshes out of package files in the shared test data and compares them with recorded
 * numbers, skipping a test when its file is not there. CheckPackage opens a package, finds the
 * exports named in a table of ExpectedMesh rows, parses them, compares their counts and passes
 * them to CheckConsistent, which checks that indices and frame ranges stay inside the arrays they
 * point into. Two further tests look at single values in the mesh summary, and the last one walks
 * whole packages without a table of names. An object has to be read before its fields are used and
 * released afterwards.
 */
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/MeshSummary.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace pellisca {
namespace {

// Gives an empty path both when no shared data folder is set up and when the file is absent from
// it, so callers need only test empty() before they skip.
std::filesystem::path SharedFile(const char* relative) {
    const auto root = test::SharedTestData();
    if (root.empty() || !std::filesystem::exists(root / relative)) {
        return {};
    }
    return root / relative;
}

// Rows are filled by position, so the field order matters. In the tables below a plain Mesh has
// its triangles in TriCount and zero faces, wedges and materials, while a LodMesh has zero
// triangles and uses the other three counts.
struct ExpectedMesh {
    const char* Name;
    const char* ClassName;
    int FrameVerts;
    int AnimFrames;
    int TriCount;
    int FaceCount;
    int WedgeCount;
    int MaterialCount;
    int TextureRefCount;
    int AnimSeqCount;
    const char* FirstSeq;
};

// The facts every mesh must satisfy for the preview and the model compiler
// to use it: vertex blocks per frame, indices inside their arrays, sequences
// inside the frames, coordinates inside the packed range.
void CheckConsistent(const TUTObjectClassMesh& mesh) {
    // Vertices of all frames lie in one array: 330 per frame over 266 frames makes 87780 for
    // TCowMesh.
    EXPECT_EQ(mesh.VertCount(), mesh.FrameVerts * mesh.AnimFrames);
    for (int i = 0; i < mesh.VertCount(); ++i) {
        const TMeshVertex& v = mesh.GetVert(i);
        // A failed ASSERT returns from this helper only; the calling function carries on with its
        // next statement.
        ASSERT_TRUE(std::abs(v.X) <= 128.0f && std::abs(v.Y) <= 128.0f && std::abs(v.Z) <= 128.0f)
            << mesh.GetObjectName() << " vertex " << i;
    }
    for (int i = 0; i < mesh.TriCount(); ++i) {
        const TMeshTri& tri = mesh.GetTri(i);
        for (const auto index : tri.VertexIndex) {
            // Indices count within one frame, so the limit is FrameVerts and not VertCount().
            // RelicSkull has 123 vertices per frame and 30 frames: index 123 is already out of
            // range, although the array holds 3690 vertices.
            ASSERT_LT(index, mesh.FrameVerts) << mesh.GetObjectName() << " tri " << i;
        }
        ASSERT_LT(tri.TextureIndex, mesh.TextureRefCount()) << mesh.GetObjectName();
    }
    for (int i = 0; i < mesh.AnimSeqCount(); ++i) {
        const TUT_Struct_AnimSeq seq = mesh.GetAnimSeq(i);
        EXPECT_GE(seq.StartFrame, 0);
        EXPECT_GE(seq.NumFrames, 1);
        // The sum is one past the last frame, hence the less-or-equal. A sequence that starts at
        // 17 with 14 frames covers 17 to 30 and needs at least 31 frames.
        EXPECT_LE(seq.StartFrame + seq.NumFrames, mesh.AnimFrames)
            << mesh.GetObjectName() << " " << mesh.GetPackage().GetName(seq.Name);
        EXPECT_GT(seq.Rate, 0.0f);
    }
    // The cast gives null for a plain Mesh, which has no wedges, faces or materials to follow.
    const auto* lod = dynamic_cast<const TUTObjectClassLodMesh*>(&mesh);
    if (lod == nullptr) {
        return;
    }
    // LodMesh faces reach their data in two steps: face to wedge to vertex, and face to material
    // to texture reference. The three loops check each link against the array it points into.
    for (int i = 0; i < lod->WedgeCount(); ++i) {
        ASSERT_LT(lod->GetWedge(i).VertexIndex, mesh.FrameVerts) << mesh.GetObjectName();
    }
    for (int i = 0; i < lod->FaceCount(); ++i) {
        const TMeshFace& face = lod->GetFace(i);
        for (const auto wedge : face.WedgeIndex) {
            ASSERT_LT(wedge, lod->WedgeCount()) << mesh.GetObjectName() << " face " << i;
        }
        ASSERT_LT(face.MaterialIndex, lod->MaterialCount()) << mesh.GetObjectName();
    }
    for (int i = 0; i < lod->MaterialCount(); ++i) {
        ASSERT_LT(lod->GetMaterial(i).TextureIndex, mesh.TextureRefCount()) << mesh.GetObjectName();
    }
}

void CheckPackage(const std::filesystem::path& file, const std::vector<ExpectedMesh>& expected) {
    TUTPackage package(file);
    std::map<std::string, int> meshes;
    for (int i = 0; i < package.ExportCount(); ++i) {
        const std::string cls = package.GetExport(i)->GetClassName();
        if (cls == "Mesh" || cls == "LodMesh") {
            ++meshes[cls];
        }
    }
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Name);
        const int index = package.FindExport(e.Name, e.ClassName);
        // A negative index means the name and class were not found, so stop before it is used to
        // fetch an export.
        ASSERT_GE(index, 0);
        TUTObject& object = package.GetExport(index)->GetObject();
        object.ReadObject(true);
        // Casting to a reference throws std::bad_cast if the registry chose a reader that is not a
        // mesh reader, so a wrong reader fails the test here.
        auto& mesh = dynamic_cast<TUTObjectClassMesh&>(object);
        // The layout ends with the last field read.
        EXPECT_EQ(mesh.GetUnreadBytes(), 0);
        EXPECT_FALSE(mesh.WideVertices);
        EXPECT_EQ(mesh.FrameVerts, e.FrameVerts);
        EXPECT_EQ(mesh.FrameCount(), e.AnimFrames);
        EXPECT_EQ(mesh.TriCount(), e.TriCount);
        EXPECT_EQ(mesh.FaceCount(), e.FaceCount);
        EXPECT_EQ(mesh.WedgeCount(), e.WedgeCount);
        EXPECT_EQ(mesh.MaterialCount(), e.MaterialCount);
        EXPECT_EQ(mesh.TextureRefCount(), e.TextureRefCount);
        EXPECT_EQ(mesh.AnimSeqCount(), e.AnimSeqCount);
        CheckConsistent(mesh);
        const auto summary = GetMeshSummary(mesh);
        ASSERT_TRUE(summary.has_value());
        // Guards the access to element 0 on the next line.
        ASSERT_FALSE(summary->AnimSeqs.empty());
        EXPECT_EQ(summary->AnimSeqs[0].Name, e.FirstSeq);
        object.ReleaseObject();
    }
}

TEST(MeshRealDataTest, PlayerLodMeshesOfEpicCustomModels) {
    const auto file = SharedFile("playermesh/epiccustommodels.u");
    if (file.empty()) {
        GTEST_SKIP() << test::MissingSharedData({"playermesh/epiccustommodels.u"});
    }
    // The first row reads: 330 vertices per frame, 266 frames, no triangles, 592 faces, 579
    // wedges, 3 materials, 4 texture references, 64 sequences, the first of them "All".
    CheckPackage(file, {
                           {"TCowMesh", "LodMesh", 330, 266, 0, 592, 579, 3, 4, 64, "All"},
                           {"tnalimesh", "LodMesh", 296, 379, 0, 568, 455, 2, 1, 64, "All"},
                           {"TSkM", "LodMesh", 424, 519, 0, 838, 707, 3, 5, 68, "All"},
                       });
}

TEST(MeshRealDataTest, PlayerMeshSequencesOfTheCow) {
    const auto file = SharedFile("playermesh/epiccustommodels.u");
    if (file.empty()) {
        GTEST_SKIP() << test::MissingSharedData({"playermesh/epiccustommodels.u"});
    }
    TUTPackage package(file);
    TUTObject& object = package.GetExport(package.FindExport("TCowMesh", "LodMesh"))->GetObject();
    object.ReadObject(true);
    const auto summary = GetMeshSummary(object);
    ASSERT_TRUE(summary.has_value());
    // Keyed by name so that the checks don't depend on the order of the sequences; if a name came
    // twice, the later one would win.
    std::map<std::string, TMeshAnimSeqSummary> seqs;
    for (const auto& seq : summary->AnimSeqs) {
        seqs[seq.Name] = seq;
    }
    // Checked first because operator[] would quietly insert an empty entry for an unknown name.
    ASSERT_EQ(seqs.count("Breath1"), 1u);
    EXPECT_EQ(seqs["Breath1"].Group, "Waiting");
    EXPECT_EQ(seqs["Breath1"].StartFrame, 17);
    EXPECT_EQ(seqs["Breath1"].NumFrames, 14);
    EXPECT_EQ(seqs["Breath1"].Rate, 6.0f);
    ASSERT_EQ(seqs.count("Walk"), 1u);
    EXPECT_EQ(seqs["Walk"].Group, "None");
    EXPECT_EQ(seqs["Walk"].NumFrames, 16);
    // The summary counts the vertices of all frames, not of one.
    EXPECT_EQ(summary->VertCount, 330 * 266);
    ASSERT_EQ(summary->Materials.size(), 3u);
    EXPECT_EQ(summary->Materials[1].PolyFlags, 256u);
    EXPECT_EQ(summary->Materials[1].TextureIndex, 1);
    object.ReleaseObject();
}

TEST(MeshRealDataTest, RelicMeshes) {
    const auto file = SharedFile("mesh/relics.u");
    if (file.empty()) {
        GTEST_SKIP() << test::MissingSharedData({"mesh/relics.u"});
    }
    CheckPackage(file, {
                           {"RelicSkull", "Mesh", 123, 30, 236, 0, 0, 0, 2, 2, "All"},
                           {"RelicHelmet", "LodMesh", 108, 30, 0, 194, 165, 1, 2, 2, "All"},
                           {"RelicRedemption", "Mesh", 216, 1, 316, 0, 0, 0, 2, 2, "All"},
                           {"RelicRegen", "Mesh", 130, 1, 188, 0, 0, 0, 2, 2, "All"},
                           {"RelicHourglass", "Mesh", 100, 1, 164, 0, 0, 0, 2, 2, "All"},
                           {"RelicStrength", "Mesh", 147, 1, 274, 0, 0, 0, 2, 2, "All"},
                       });
    TUTPackage package(file);
    TUTObject& skull = package.GetExport(package.FindExport("RelicSkull", "Mesh"))->GetObject();
    skull.ReadObject(true);
    const auto summary = GetMeshSummary(skull);
    ASSERT_TRUE(summary.has_value());
    ASSERT_EQ(summary->TextureRefs.size(), 2u);
    // An empty reference keeps its place in the list as "None", so texture indices still match
    // their positions.
    EXPECT_EQ(summary->TextureRefs[0], "None");
    EXPECT_EQ(summary->TextureRefs[1], "Skins.JRelicSkull_01");
    skull.ReleaseObject();
}

TEST(MeshRealDataTest, EveryMeshOfTheRealPackagesReadsToTheEnd) {
    const char* files[] = {"playermesh/epiccustommodels.u", "mesh/relics.u"};
    // The keys must be the same strings as in files, since at() throws for an unknown key.
    const std::map<std::string, int> expected = {{"playermesh/epiccustommodels.u", 3},
                                                 {"mesh/relics.u", 6}};
    for (const char* relative : files) {
        const auto file = SharedFile(relative);
        if (file.empty()) {
            // Skipping returns from the whole test, so the files after this one are not read
            // either.
            GTEST_SKIP() << test::MissingSharedData({relative});
        }
        TUTPackage package(file);
        int meshes = 0;
        for (int i = 0; i < package.ExportCount(); ++i) {
            TUTObject& object = package.GetExport(i)->GetObject();
            // Meshes are picked by their reader and not by class name, so LodMesh exports, whose
            // reader also casts to the mesh reader, are counted too.
            if (dynamic_cast<TUTObjectClassMesh*>(&object) == nullptr) {
                continue;
            }
            ++meshes;
            object.ReadObject(true);
            EXPECT_EQ(object.GetUnreadBytes(), 0) << relative << " " << object.GetObjectName();
            object.ReleaseObject();
        }
        // Without this count the test would pass even if no export had been recognised as a mesh.
        EXPECT_EQ(meshes, expected.at(relative)) << relative;
    }
}

} // namespace
} // namespace pellisca
