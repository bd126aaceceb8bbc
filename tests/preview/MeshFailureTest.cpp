/*
 * Checks how ConvertPackageMesh turns down packages and meshes it can't use, and which folders it
 * takes a package from. Each test writes small packages into temporary game and home folders,
 * converts a mesh named "package.object", and reads the outcome from the recorded prompt and from
 * the target object. ExpectError carries most of the checks: one logged error with the exact text,
 * and an object emptied of its frames. The last test starts from a valid small mesh for each row
 * of a table, damages it in one respect, and expects the message that belongs to that damage.
 */
#include "fixtures/RecordingPrompt.h"
#include "mesh/PackageMeshConversion.h"
#include "packagelib/ClassRegistry.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Paths.h"
#include "preview/MeshFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::LodContent;
using test::MeshContent;
using test::MeshPackageBuilder;
using test::SkeletalContent;

class MeshFailureTest : public ::testing::Test {
protected:
    // The home folder is set through a static call and so outlives the fixture, which is why each
    // test points it at its own temporary folder.
    void SetUp() override { HomeFolder::Set(home.Path()); }

    static std::vector<std::uint8_t> SmallLodPackage() {
        MeshPackageBuilder b;
        b.AddLodMesh("Thing", test::SmallMeshContent(), test::SmallLodContent());
        return b.Build();
    }

    // Converts model.Mesh and expects exactly one "ERROR" with the text.
    void ExpectError(const std::string& mesh, const std::string& text) {
        SCOPED_TRACE(mesh);
        prompt.Log.clear();
        // Three empty frames stand in for old contents, so the last check shows that a failed
        // conversion clears the object instead of leaving the former mesh in it.
        objeto.Frames.resize(3); // left from an earlier model
        EXPECT_FALSE(ConvertPackageMesh(objeto, test::MeshModel(mesh), game.Path(), prompt));
        // The lines below read Log[0], so a wrong count has to end the helper here. It ends only
        // the helper; the calling test goes on.
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "error");
        EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
        EXPECT_EQ(prompt.Log[0].Text, text);
        EXPECT_TRUE(objeto.Frames.empty());
    }

    test::TempDir home;
    test::TempDir game;
    test::RecordingPrompt prompt;
    TObjeto3D objeto;
};

TEST_F(MeshFailureTest, PackageIsLookedForInTheGameFolderThenTheHomeFolder) {
    // Both folders are still empty. A name without a dot and an empty name end in the same message
    // as a package that is absent.
    ExpectError("Things.Thing", "Mesh package not found");
    ExpectError("NoDot", "Mesh package not found");
    ExpectError("", "Mesh package not found");
    // A name with a folder in it is no package of the folder.
    game.Write("System/sub/Things.u", SmallLodPackage());
    ExpectError("sub/Things.Thing", "Mesh package not found");
    ExpectError("sub\\Things.Thing", "Mesh package not found");

    // The game folder still holds only the copy under System/sub, so this success must come from
    // the home folder. The package lies directly in it, not under System, and "things" finds
    // THINGS.U.
    home.Write("THINGS.U", SmallLodPackage());
    EXPECT_TRUE(ConvertPackageMesh(objeto, test::MeshModel("things.Thing"), game.Path(), prompt));
    EXPECT_EQ(objeto.Frames.size(), 2u);
    // A model of no game looks in the home folder only.
    TModelo other = test::MeshModel("Things.Thing");
    other.GameIsUT = false;
    EXPECT_TRUE(ConvertPackageMesh(objeto, other, game.Path(), prompt));
}

TEST_F(MeshFailureTest, MeshMissingInvalidOrUnreadable) {
    game.Write("System/things.u", SmallLodPackage());
    // Found without regard to letter case, in package and object name.
    EXPECT_TRUE(ConvertPackageMesh(objeto, test::MeshModel("Things.THING"), game.Path(), prompt));
    // The package opens this time, so the message is about the object and no longer about the
    // package.
    ExpectError("Things.Other", "Mesh not found in package");

    // An export of a mesh class whose reader is no mesh reader.
    RegisterReaderClass("LodMesh", ReaderClassOf<TUTObject>());
    ExpectError("Things.Thing", "Invalid Mesh");
    // The registry is shared beyond this test. Without this call LodMesh exports would go on being
    // read as TUTObject, and later conversions in the same process would fail.
    RegisterAllReaderClasses();

    const auto broken = game.Write("System/Broken.u", std::string("not a package at all"));
    std::string packageError;
    // The expected text is taken from the package reader itself by opening the same file directly.
    // The conversion has to pass that text on unchanged, and the test need not repeat its wording.
    try {
        TUTPackage package(broken);
    } catch (const std::exception& e) {
        packageError = e.what();
    }
    // An empty text would mean that the constructor didn't throw, and the comparison below would
    // have nothing to compare with.
    ASSERT_FALSE(packageError.empty());
    ExpectError("Broken.Thing", packageError);

    MeshPackageBuilder b;
    // Three bytes are too few for a mesh body, so the export is found but reading it fails. The
    // wording is left open, so ExpectError doesn't fit and the checks are written out.
    b.AddRaw("LodMesh", "Thing", {0x00, 0x01, 0x02});
    test::WriteGamePackage(game, "Short.u", b);
    prompt.Log.clear();
    EXPECT_FALSE(ConvertPackageMesh(objeto, test::MeshModel("Short.Thing"), game.Path(), prompt));
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_FALSE(prompt.Log[0].Text.empty());
}

enum class Kind { Plain, Lod, Skeletal };

// One row of the table: Change damages a valid mesh in place, and Message is the whole text
// expected for it.
struct HostileCase {
    const char* Name;
    Kind MeshKind;
    std::function<void(MeshContent&, LodContent&, SkeletalContent&)> Change;
    const char* Message;
};

// Every index the conversion follows is checked before anything is made.
TEST_F(MeshFailureTest, HostileIndicesAndCountsAreRefusedWithWhatPointsWhere) {
    // Vertex numbers are checked with the frame's offset added. With 4 vertices per frame and 8 in
    // all, a wedge on vertex 4 still finds an entry in frame 0, but in frame 1 it asks for 4 + 4 =
    // 8, one past the end. SpecialVerts is added as well: wedge 0 on vertex 3 becomes 4 and fails
    // at 8 in the same way, while -1 turns wedge 3 on vertex 0 into -1.
    const HostileCase cases[] = {
        {"face wedge", Kind::Lod, [](auto&, auto& l, auto&) { l.Faces[0].Wedges[2] = 9; },
         "Mesh Thing: face 0 uses wedge 9, the mesh has 4 wedges"},
        {"face material", Kind::Lod, [](auto&, auto& l, auto&) { l.Faces[1].Material = 5; },
         "Mesh Thing: face 1 uses material 5, the mesh has 2 materials"},
        {"wedge past last frame", Kind::Lod, [](auto&, auto& l, auto&) { l.Wedges[2].Vertex = 4; },
         "Mesh Thing: wedge 2 of frame 1 uses vertex 8, the mesh has 8 vertices"},
        {"special verts", Kind::Lod, [](auto&, auto& l, auto&) { l.SpecialVerts = 1; },
         "Mesh Thing: wedge 0 of frame 1 uses vertex 8, the mesh has 8 vertices"},
        {"negative special verts", Kind::Lod, [](auto&, auto& l, auto&) { l.SpecialVerts = -1; },
         "Mesh Thing: wedge 3 uses vertex -1"},
        {"no vertices per frame", Kind::Lod, [](auto& m, auto&, auto&) { m.FrameVerts = 0; },
         "Mesh Thing: 2 frames with no vertices per frame"},
        {"negative frame verts", Kind::Lod, [](auto& m, auto&, auto&) { m.FrameVerts = -4; },
         "Mesh Thing: it has -4 vertices per frame"},
        {"frames past verts", Kind::Lod, [](auto& m, auto&, auto&) { m.AnimFrames = 3; },
         "Mesh Thing: 3 frames of 4 vertices need 12 vertices, the mesh has 8"},
        {"negative frames", Kind::Lod, [](auto& m, auto&, auto&) { m.AnimFrames = -1; },
         "Mesh Thing: it has -1 frames"},
        {"too many wedges", Kind::Lod,
         [](auto&, auto& l, auto&) { l.Wedges.resize(65537, l.Wedges[0]); },
         "Mesh Thing: 65537 wedges, at most 65536 fit the preview"},
        {"wedges of all frames", Kind::Lod,
         [](auto& m, auto& l, auto&) {
             // 65 * 65536 = 4259840 passes the limit of 4194304, which 64 frames would just meet.
             // The 65536 wedges alone are still allowed, and one vertex per frame with 65 packed
             // vertices keeps the vertex checks satisfied.
             m.FrameVerts = 1;
             m.AnimFrames = 65;
             m.PackedVerts.assign(65, 0);
             l.Wedges.assign(65536, {0, 0, 0});
         },
         "Mesh Thing: 65 frames of 65536 wedges, at most 4194304 wedges in all frames fit the "
         "preview"},
        {"faces of all frames", Kind::Lod,
         [](auto& m, auto& l, auto&) {
             // 65 * 65000 = 4225000 faces are too many, while 65 * 4 = 260 wedges stay far below
             // their own limit, so the message can only be about faces.
             m.FrameVerts = 1;
             m.AnimFrames = 65;
             m.PackedVerts.assign(65, 0);
             l.Wedges.assign(4, {0, 0, 0});
             l.Faces.assign(65000, l.Faces[0]);
         },
         "Mesh Thing: 65 frames of 65000 faces, at most 4194304 faces in all frames fit the "
         "preview"},
        {"skeletal point", Kind::Skeletal, [](auto&, auto& l, auto&) { l.Wedges[1].Vertex = 3; },
         "Mesh Thing: wedge 1 of frame 0 uses point 3, the mesh has 3 points"},
        {"triangle vertex", Kind::Plain,
         [](auto& m, auto&, auto&) {
             // Vertex 4 exists among the 8 of the mesh but belongs to the next frame, so the limit
             // has to be the 4 of one frame.
             m.Tris = {{{0, 1, 4}, {}, 0, 0}};
         },
         "Mesh Thing: triangle 0 uses vertex 4, a frame has 4 vertices"},
        {"plain frames past verts", Kind::Plain,
         [](auto& m, auto&, auto&) {
             // The triangle itself is valid, which leaves the 2 * 5 = 10 vertices as the only
             // thing wrong.
             m.Tris = {{{0, 1, 2}, {}, 0, 0}};
             m.FrameVerts = 5;
         },
         "Mesh Thing: 2 frames of 5 vertices need 10 vertices, the mesh has 8"},
        {"too many texture coordinates", Kind::Plain,
         [](auto& m, auto&, auto&) {
             // Each triangle brings three texture coordinates: 21846 * 3 = 65538, while 21845
             // triangles would give 65535 and fit.
             m.Tris.resize(21846, {{0, 1, 2}, {}, 0, 0});
         },
         "Mesh Thing: 65538 texture coordinates, at most 65536 fit the preview"},
        {"triangles of all frames", Kind::Plain,
         [](auto& m, auto&, auto&) {
             // 200 * 21000 = 4200000 triangles pass the limit. Their 63000 texture coordinates
             // still fit, and 200 * 4 = 800 packed vertices match the frames.
             m.AnimFrames = 200;
             m.PackedVerts.assign(800, 0);
             m.Tris.assign(21000, {{0, 1, 2}, {}, 0, 0});
         },
         "Mesh Thing: 200 frames of 21000 triangles, at most 4194304 triangles in all frames fit "
         "the preview"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MeshContent mesh = test::SmallMeshContent();
        LodContent lod = test::SmallLodContent();
        SkeletalContent skeletal;
        // Wedges of a skeletal mesh point at its three points, so the small mesh's wedge on vertex
        // 3 would already be wrong. The new ones stay within 0 to 2, and there are still four
        // because the faces use wedges 0 to 3.
        if (c.MeshKind == Kind::Skeletal) {
            mesh.AnimFrames = 1;
            mesh.PackedVerts.resize(4);
            skeletal.Points = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
            lod.Wedges = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}};
        }
        // This must follow the skeletal setup, which replaces the wedges and would wipe out the
        // damage.
        c.Change(mesh, lod, skeletal);
        MeshPackageBuilder b;
        if (c.MeshKind == Kind::Plain) {
            b.AddMesh("Thing", mesh);
        } else if (c.MeshKind == Kind::Lod) {
            b.AddLodMesh("Thing", mesh, lod);
        } else {
            b.AddSkeletalMesh("Thing", mesh, lod, skeletal);
        }
        // Each pass writes the same file name again, so the conversion has to read the file anew
        // to give this row's message.
        test::WriteGamePackage(game, "Things.u", b);
        ExpectError("Things.Thing", c.Message);
    }
}

} // namespace
} // namespace pellisca
