// Mesh packages written by the writer, read back with our package reader.

#include "writers/MeshPackageWriter.h"

#include "fixtures/TempDir.h"
#include "packagelib/MeshVertexForm.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace pellisca {
namespace {

// Builds a small mesh in memory, has the writer turn it into package bytes, and checks those bytes
// through the package reader. The fixture does the round trip through a real file before each of
// its tests, which then compare the loaded object with the mesh that went in. Separate tests pin
// the bit layout of packed vertices and the texts of the errors for content that cannot be
// written. These tests start from the same pyramid, so its values are chosen to tell neighbouring
// fields apart. The GUID is fixed because a rebuilt package has to match byte for byte.
constexpr TUTGuid kGuid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// A two-frame pyramid: four wedges of one texture slot, two of another (a
// seam), two materials, three sequences, coordinates off the packing grid
// and at both ends of the range.
TLodMeshContent Pyramid() {
    TLodMeshContent mesh;
    mesh.Name = "Pyramid";
    mesh.FrameVerts = 5;
    // Frame after frame, so vertex v of frame f sits at f * 5 + v. Values off the grid show the
    // rounding: y = -20.3 is -162.4 eighths and reads back as -162 eighths, -20.25.
    mesh.Verts = {{-127.875f, -20.3f, -127.75f},
                  {128.0f, -20.0f, -10.1f},
                  {10.0f, 128.0f, 0.0f},
                  {-10.04f, 20.0f, 0.2f},
                  {0.0f, 0.0f, 128.0f},
                  // frame 1: moved and scaled
                  {-60.0f, -10.0f, -60.0f},
                  {60.0f, -10.0f, -5.0f},
                  {5.0f, 60.0f, 0.0f},
                  {-5.0f, 10.0f, 0.1f},
                  {0.0f, 0.0f, 100.06f}};
    // Wedges 4 and 5 share vertex 4 with different texture coordinates. That is the seam, and
    // merging wedges by vertex would lose one of the pairs.
    mesh.Wedges = {{0, 0, 255}, {1, 255, 255}, {2, 255, 0}, {3, 0, 0}, {4, 128, 128}, {4, 7, 9}};
    mesh.Faces = {{{0, 1, 4}, 0}, {{1, 2, 4}, 0}, {{2, 3, 5}, 1}, {{3, 0, 5}, 1}, {{0, 2, 1}, 0}};
    // The second material names slot 2 and nothing names slot 1, so the reader must find three
    // texture references for two materials.
    mesh.Materials = {{0, 0}, {0x102, 2}};
    // Sequences may overlap and may stand still. "Still" starts at frame 1 and ends exactly at the
    // frame count, 1 + 1 = 2, and its rate of 0 is accepted.
    mesh.Sequences = {{"Breath1", "Waiting", 0, 2, 8.0f},
                      {"Still", "None", 1, 1, 0.0f},
                      {"Spin", "Gesture", 0, 1, 15.5f}};
    // Z differs from X and Y here, and the origin and rotation have three different values each,
    // so a swapped component shows.
    mesh.Scale = {0.0625f, 0.0625f, 0.125f};
    mesh.Origin = {1.0f, -2.0f, 3.5f};
    mesh.RotOrigin = {16384, -16384, 100};
    return mesh;
}

// Writes the pyramid to a temporary file and loads its only export. The tests read through lod and
// use mesh as the reference, so neither may be changed before the comparisons.
class MeshPackageRoundTrip : public ::testing::Test {
protected:
    // A failed ASSERT returns from here at once and the test body is skipped, but TearDown still
    // runs, possibly with object still null.
    void SetUp() override {
        file = dir / "Shapes.u";
        WriteFileAtomic(file, BuildMeshPackage(mesh, kGuid));
        package = std::make_unique<TUTPackage>(file);
        ASSERT_EQ(package->ExportCount(), 1);
        const int index = package->FindExport("Pyramid", "LodMesh");
        ASSERT_EQ(index, 0);
        object = &package->GetExport(index)->GetObject();
        object->ReadObject(true);
        // Both pointers name the same object: lod gives the mesh fields, object the calls for
        // loading and releasing. A null result means that the reader made some other class.
        lod = dynamic_cast<TUTObjectClassLodMesh*>(object);
        ASSERT_NE(lod, nullptr);
    }
    // Balances ReadObject while the package is still alive, since members are destroyed only after
    // TearDown.
    void TearDown() override {
        if (object != nullptr) {
            object->ReleaseObject();
        }
    }

    // Declared ahead of package, so it is destroyed after it and the directory outlasts the
    // package opened from it.
    test::TempDir dir;
    std::filesystem::path file;
    TLodMeshContent mesh = Pyramid();
    std::unique_ptr<TUTPackage> package;
    // Borrowed from the package's export, not owned. lod points to the same object.
    TUTObject* object = nullptr;
    TUTObjectClassLodMesh* lod = nullptr;
};

// Checks the tables through the reader, then the raw bytes for values the reader does not have to
// agree with, such as absolute offsets.
TEST_F(MeshPackageRoundTrip, PackageHeaderAndTables) {
    EXPECT_EQ(package->GetVersion(), 69);
    EXPECT_EQ(package->GetLicensee(), 0);
    EXPECT_EQ(package->GetGuid(), kGuid);
    ASSERT_EQ(package->ImportCount(), 2);
    EXPECT_EQ(package->GetImport(0)->GetObjectName(), "Engine");
    EXPECT_EQ(package->GetImport(1)->GetClassName(), "Class");
    EXPECT_EQ(package->GetExport(0)->GetClassName(), "LodMesh");
    EXPECT_EQ(package->GetExport(0)->ObjectFlags, kMeshExportFlags);
    // The same mesh gives the same bytes.
    const auto bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes, BuildMeshPackage(mesh, kGuid));

    // Ahead of the vertices and of the empty triangle list, the absolute
    // offsets where they end: after "None", the box (25 bytes) and the
    // sphere (16) come the end, the count and 10 packed vertices.
    const auto at = [&bytes](std::size_t offset) {
        // Copied rather than cast, as the offsets in the object's body need not be aligned. The
        // caller keeps offset + 4 within the file.
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    // One generation after the GUID: the export and name counts.
    EXPECT_EQ(at(52), 1);
    // The header's nine 32-bit fields take 36 bytes and the GUID 16, which puts the generation
    // count at 52 and its two counts at 56 and 60.
    EXPECT_EQ(at(56), 1);
    EXPECT_EQ(at(60), package->NameCount());
    const std::int32_t start = package->GetExport(0)->SerialOffset;
    // 42 bytes of "None", box and sphere, 4 for the offset itself, 1 for the count and 10 * 4 for
    // the vertices: the list ends 87 bytes into the object.
    const std::int32_t vertsEnd = start + 42 + 4 + 1 + 40;
    EXPECT_EQ(at(static_cast<std::size_t>(start + 42)), vertsEnd);
    // The empty triangle list is just its own end offset and a one-byte count of zero, so it ends
    // 5 bytes further on.
    EXPECT_EQ(at(static_cast<std::size_t>(vertsEnd)), vertsEnd + 4 + 1);
}

TEST_F(MeshPackageRoundTrip, EveryFieldReadsBack) {
    EXPECT_EQ(object->GetUnreadBytes(), 0) << "the body ends with the last field read";
    EXPECT_FALSE(lod->WideVertices);
    EXPECT_EQ(lod->FrameVerts, 5);
    EXPECT_EQ(lod->FrameCount(), 2);
    EXPECT_EQ(lod->TriCount(), 0);
    EXPECT_EQ(lod->SpecialVerts, 0);
    ASSERT_EQ(lod->VertCount(), 10);
    for (int i = 0; i < lod->VertCount(); ++i) {
        const TMeshVertex& in = mesh.Verts[static_cast<std::size_t>(i)];
        // Compared after the same packing, as the file holds rounded values. The tolerances below
        // are half a step, 1/16 for x and y and 1/8 for z, and catch an error that packing and
        // unpacking would share.
        const TMeshVertex expected = UnpackPackedVertex(PackMeshVertex(in));
        const TMeshVertex& read = lod->GetVert(i);
        EXPECT_EQ(read.X, expected.X) << i;
        EXPECT_EQ(read.Y, expected.Y) << i;
        EXPECT_EQ(read.Z, expected.Z) << i;
        EXPECT_LE(std::abs(read.X - in.X), 1.0f / 16) << i;
        EXPECT_LE(std::abs(read.Y - in.Y), 1.0f / 16) << i;
        EXPECT_LE(std::abs(read.Z - in.Z), 1.0f / 8) << i;
    }
    ASSERT_EQ(lod->WedgeCount(), 6);
    for (int i = 0; i < lod->WedgeCount(); ++i) {
        const TMeshWedge& in = mesh.Wedges[static_cast<std::size_t>(i)];
        EXPECT_EQ(lod->GetWedge(i).VertexIndex, in.VertexIndex) << i;
        EXPECT_EQ(lod->GetWedge(i).U, in.U) << i;
        EXPECT_EQ(lod->GetWedge(i).V, in.V) << i;
    }
    ASSERT_EQ(lod->FaceCount(), 5);
    for (int i = 0; i < lod->FaceCount(); ++i) {
        const TMeshFace& in = mesh.Faces[static_cast<std::size_t>(i)];
        EXPECT_EQ(lod->GetFace(i).WedgeIndex, in.WedgeIndex) << i;
        EXPECT_EQ(lod->GetFace(i).MaterialIndex, in.MaterialIndex) << i;
    }
    ASSERT_EQ(lod->MaterialCount(), 2);
    EXPECT_EQ(lod->GetMaterial(1).PolyFlags, 0x102u);
    EXPECT_EQ(lod->GetMaterial(1).TextureIndex, 2);
    EXPECT_EQ(lod->TextureRefCount(), 3) << "slots up to the highest a material names";
    EXPECT_EQ(lod->TextureLOD.size(), 3u);

    ASSERT_EQ(lod->AnimSeqCount(), 3);
    for (int i = 0; i < lod->AnimSeqCount(); ++i) {
        const TLodMeshSequence& in = mesh.Sequences[static_cast<std::size_t>(i)];
        const TUT_Struct_AnimSeq seq = lod->GetAnimSeq(i);
        EXPECT_EQ(package->GetName(seq.Name), in.Name);
        EXPECT_EQ(package->GetName(seq.Group), in.Group);
        EXPECT_EQ(seq.StartFrame, in.StartFrame);
        EXPECT_EQ(seq.NumFrames, in.NumFrames);
        EXPECT_EQ(seq.Rate, in.Rate);
        EXPECT_TRUE(seq.Notifys.empty());
    }
    EXPECT_EQ(lod->Scale.Z, 0.125f);
    EXPECT_EQ(lod->Origin.Z, 3.5f);
    EXPECT_EQ(lod->RotOrigin.Pitch, 16384);
    EXPECT_EQ(lod->RotOrigin.Yaw, -16384);
    EXPECT_EQ(lod->RotOrigin.Roll, 100);
}

// The bounds are in packed steps while the vertices read back in mesh units, so the test scales by
// 8, 8 and 4 before comparing.
TEST_F(MeshPackageRoundTrip, BoundsCoverEveryFrameInPackedUnits) {
    ASSERT_EQ(lod->FrameBoundingBoxes.size(), 2u);
    ASSERT_EQ(lod->FrameBoundingSpheres.size(), 2u);
    // x and y in eighths, z in quarters: frame 0 spans -127.875..128 in x.
    EXPECT_EQ(lod->FrameBoundingBoxes[0].Min.X, -1023.0f);
    EXPECT_EQ(lod->FrameBoundingBoxes[0].Max.X, 1024.0f);
    EXPECT_EQ(lod->FrameBoundingBoxes[0].Min.Z, -511.0f);
    // Frame 1 reaches 60 in x, 60 * 8 = 480. A box taken over both frames would give 1024.
    EXPECT_EQ(lod->FrameBoundingBoxes[1].Max.X, 480.0f);
    // The mesh's box joins the frames: 128 * 4 = 512 comes from frame 0, while frame 1 alone
    // reaches only 400.
    EXPECT_EQ(lod->MeshBoundingBox.Max.Z, 512.0f);
    EXPECT_EQ(lod->BoundingBox.Min.X, -1023.0f);
    EXPECT_EQ(lod->FrameBoundingBoxes[1].IsValid, 1);
    const TUTBoundingSphere& sphere = lod->FrameBoundingSpheres[1];
    // Frame 1's x values in eighths are -480, 480, 40, -40 and 0, which balance around zero.
    EXPECT_EQ(sphere.Center.X, 0.0f);
    for (int v = 0; v < lod->FrameVerts; ++v) {
        const TMeshVertex& p = lod->GetFrameVert(1, v);
        const float dx = p.X * 8 - sphere.Center.X, dy = p.Y * 8 - sphere.Center.Y,
                    dz = p.Z * 4 - sphere.Center.Z;
        // The small factor allows for float rounding at the vertex that sets the radius.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), sphere.W * 1.0001f) << v;
    }
}

// x takes the low 11 bits, y the next 11 and z the top 10. Negatives wrap within their field:
// -1023 + 2048 = 1025 for x, -511 + 1024 = 513 for z.
TEST(MeshVertexPacking, FieldsRoundToTheNearestStepAndWrapNegatives) {
    struct Case {
        TMeshVertex In;
        std::uint32_t Packed;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0},
        {{128.0f, 0.0f, 0.0f}, 1024},
        {{-127.875f, 0.0f, 0.0f}, 1025},
        {{-0.125f, 0.0f, 0.0f}, 2047},
        {{0.06f, 0.07f, 0.0f}, 1u << 11},            // 0.48 and 0.56 eighths
        {{0.0f, -128.0f + 0.1f, 0.0f}, 1025u << 11}, // -1023.2 eighths
        {{0.0f, 0.0f, -127.75f}, 513u << 22},
        {{0.0f, 0.0f, 128.0f}, 512u << 22},
        {{0.0f, 0.0f, -0.125f}, 1023u << 22}, // half a quarter rounds away from zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackMeshVertex(c.In), c.Packed) << c.In.X << " " << c.In.Y << " " << c.In.Z;
        const TMeshVertex back = UnpackPackedVertex(c.Packed);
        // Also settles the sign of the top value: 1024 must come back as 128, not as -128.
        EXPECT_LE(std::abs(back.X - c.In.X), 1.0f / 16);
        EXPECT_LE(std::abs(back.Z - c.In.Z), 1.0f / 8);
    }
}

// The limits apply to the rounded step. In x, 128.07 is 1024.56 eighths and rounds to 1025, one
// too many. In z, -127.9 is -511.6 quarters and rounds to -512, though the same number fits in y
// as -1023.
TEST(MeshVertexPacking, CoordinatesOutsideTheFieldsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TMeshVertex bad[] = {{128.07f, 0, 0}, {-127.95f, 0, 0},
                               {0, -128.0f, 0}, {0, 0, 128.2f},
                               {0, 0, -127.9f}, {nan, 0, 0},
                               {0, 1e30f, 0},   {0, 0, -std::numeric_limits<float>::infinity()}};
    for (const TMeshVertex& v : bad) {
        try {
            PackMeshVertex(v);
            // Reached only if nothing was thrown. An exception of another type leaves the loop and
            // fails the test.
            ADD_FAILURE() << v.X << " " << v.Y << " " << v.Z << " was packed";
        } catch (const PelliscaError& e) {
            EXPECT_NE(std::string(e.what()).find("outside the packed range"), std::string::npos)
                << e.what();
        }
    }
}

TEST(MeshPackageCheck, FaultyContentIsRefusedWithItsReason) {
    // Break spoils a valid mesh in one place, and Message is a part of the error text that only
    // needs to be contained in it.
    struct Case {
        const char* Fault;
        std::function<void(TLodMeshContent&)> Break;
        const char* Message;
    };
    // Some cases depend on the order of checks. Zero vertices are a multiple of 5 and still need
    // refusing, and FrameVerts = 0 must be reported before anything is divided by it. Slot 1 << 30
    // would otherwise ask for over a billion texture references. Verts[7] is 1 * 5 + 2, hence
    // frame 1, vertex 2.
    const Case cases[] = {
        {"no name", [](TLodMeshContent& m) { m.Name.clear(); }, "without a name"},
        {"no frames", [](TLodMeshContent& m) { m.Verts.clear(); }, "are not whole frames"},
        {"part of a frame", [](TLodMeshContent& m) { m.Verts.pop_back(); },
         "9 vertices are not whole frames of 5"},
        {"no vertices per frame", [](TLodMeshContent& m) { m.FrameVerts = 0; }, "1 to 65536"},
        {"no faces", [](TLodMeshContent& m) { m.Faces.clear(); }, "at least one face"},
        {"wedge past the frame", [](TLodMeshContent& m) { m.Wedges[2].VertexIndex = 5; },
         "wedge 2 names vertex 5 of 5"},
        {"face past the wedges", [](TLodMeshContent& m) { m.Faces[1].WedgeIndex[2] = 6; },
         "face 1 names wedge 6 of 6"},
        {"negative wedge", [](TLodMeshContent& m) { m.Faces[0].WedgeIndex[0] = -1; },
         "face 0 names wedge -1"},
        {"face past the materials", [](TLodMeshContent& m) { m.Faces[4].MaterialIndex = 2; },
         "face 4 names material 2 of 2"},
        {"huge texture slot", [](TLodMeshContent& m) { m.Materials[1].TextureIndex = 1 << 30; },
         "material 1 names texture slot 1073741824"},
        {"sequence past the frames", [](TLodMeshContent& m) { m.Sequences[1].NumFrames = 2; },
         "sequence Still (frames 1 to 2) lies outside the 2 frames"},
        {"empty sequence", [](TLodMeshContent& m) { m.Sequences[0].NumFrames = 0; },
         "sequence Breath1"},
        {"negative rate", [](TLodMeshContent& m) { m.Sequences[2].Rate = -1.0f; },
         "sequence Spin has the rate -1"},
        {"unnamed sequence", [](TLodMeshContent& m) { m.Sequences[2].Name.clear(); },
         "needs a name"},
        {"vertex out of range", [](TLodMeshContent& m) { m.Verts[7].Y = 200.0f; },
         "y = 200 is outside the packed range -127.875 to 128 (Mesh \"Pyramid\": frame 1, "
         "vertex 2)"},
        {"scale not a number",
         [](TLodMeshContent& m) { m.Scale.Y = std::numeric_limits<float>::infinity(); },
         "scale and origin"},
    };
    for (const Case& c : cases) {
        // A fresh pyramid for each case, so one fault cannot hide or cause another.
        TLodMeshContent mesh = Pyramid();
        c.Break(mesh);
        try {
            BuildMeshPackage(mesh, kGuid);
            ADD_FAILURE() << c.Fault << ": built";
        } catch (const PelliscaError& e) {
            // Matching the text, not just the exception type, proves that the intended check
            // refused the mesh.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos)
                << c.Fault << ": " << e.what();
        }
    }
}

} // namespace
} // namespace pellisca
