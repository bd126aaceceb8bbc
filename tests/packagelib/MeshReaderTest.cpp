/*
 * Builds well-formed mesh packages in memory, reads them back and compares the objects with the
 * content that went in. Most tests fill a content structure, let the package builder write it for
 * one format version, load the bytes and call Read, which parses the export and returns it as the
 * expected class. Parameterised suites repeat this over format versions and over the ways in which
 * 8-byte vertices are recognised. The rest cover the choice of reader class, bodies that hold only
 * bounds, and the accessors, which work only between ReadObject and ReleaseObject.
 */
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/ParamNames.h"
#include "packagelib/MeshSummary.h"
#include "packagelib/ObjectErrors.h"
#include "packagelib/TUTObjectClassAnimation.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace pellisca {
namespace {

using test::LodContent;
using test::MeshContent;
using test::MeshPackageBuilder;

// Packs raw field values: x in the low 11 bits, y in the next 11, z in the top 10. Nothing is
// masked, so x and y must stay below 2048 and z below 1024, or they spill out of their field. The
// reader takes x and y in eighths and z in quarters: Pack(8, 16, 4) is 16809992 and reads as (1,
// 2, 1).
std::uint32_t Pack(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x | (y << 11) | (z << 22);
}

// Takes a reference as returned by the builder, which is one more than the export index.
template <class T> T& Read(TUTPackage& package, std::int32_t ref) {
    TUTObject& object = package.GetExport(ref - 1)->GetObject();
    object.ReadObject(true);
    // A cast to a reference throws std::bad_cast on a wrong class, which fails the test at once. A
    // class derived from T is accepted, so tests that need the exact class compare typeid as well.
    return dynamic_cast<T&>(object);
}

// Two frames of three vertices, two triangles, two sequences (one with a
// notify), two texture slots.
MeshContent TwoFrameMesh() {
    MeshContent m;
    // The values sit on both sides of the sign change. In 11 bits 1024 still reads as +128, while
    // 1025 becomes 1025 - 2048 = -1023, or -127.875. In 10 bits 512 reads as +128 and 513 as (513
    // - 1024) / 4 = -127.75.
    m.PackedVerts = {Pack(8, 16, 4),  Pack(1024, 0, 0), Pack(1025, 0, 513),
                     Pack(16, 16, 8), Pack(0, 1024, 0), Pack(0, 0, 512)};
    // Each entry holds three vertex indices, three U and V pairs, the flags and the texture index.
    // The second triangle differs from the first in almost every value, so reading the wrong
    // element shows up.
    m.Tris = {{{0, 1, 2}, {1, 2, 3, 4, 5, 6}, 0x20, 0}, {{2, 1, 0}, {7, 8, 9, 10, 11, 12}, 0, 1}};
    // "Wave" starts at frame 1 and lasts one frame, so it ends exactly with the second and last
    // frame.
    m.Seqs = {{"All", "None", 0, 2, {}, 30.0f},
              {"Wave", "Gesture", 1, 1, {{0.5f, "PlayFootStep"}}, 15.0f}};
    m.ConnectCount = 3;
    m.VertLinkCount = 2;
    m.FrameBoxCount = 2;
    m.FrameSphereCount = 2;
    // Three vertices times two frames must equal the six packed words above.
    m.FrameVerts = 3;
    m.AnimFrames = 2;
    m.Scale = {0.5f, 0.25f, 2.0f};
    m.Origin = {1.0f, 2.0f, 3.0f};
    // Stored as pitch, yaw and roll. Three different values reveal a swapped order, and the
    // negative one a lost sign.
    m.RotOrigin = {16384, -32768, 100};
    m.TextureLOD = {1.5f, 2.5f};
    return m;
}

class MeshVersionTest : public ::testing::TestWithParam<int> {};

TEST_P(MeshVersionTest, ReadsEveryFieldOfTheVersionsLayout) {
    const auto version = static_cast<std::uint16_t>(GetParam());
    MeshPackageBuilder b(version);
    MeshContent content = TwoFrameMesh();
    // The import has to exist before the mesh is added, because the mesh body stores the reference
    // returned here.
    const std::int32_t skin = b.Package().AddImport("Engine", "Texture", 0, "Skin0");
    content.Textures = {0, skin};
    const auto ref = b.AddMesh("Thing", content);
    TUTPackage package;
    package.LoadFromMemory("Things.u", b.Build());

    auto& mesh = Read<TUTObjectClassMesh>(package, ref);
    EXPECT_EQ(typeid(mesh), typeid(TUTObjectClassMesh));
    ASSERT_TRUE(mesh.IsParsed());
    EXPECT_EQ(mesh.GetUnreadBytes(), 0);
    EXPECT_FALSE(mesh.WideVertices);
    EXPECT_EQ(mesh.BoundingBox.Max.Z, 3.0f);
    EXPECT_EQ(mesh.BoundingBox.IsValid, 1);
    // Version 61 stores no W for a sphere, and the object then shows -1 in its place.
    EXPECT_EQ(mesh.BoundingSphere.W, version >= 62 ? 4.0f : -1.0f);
    EXPECT_EQ(mesh.MeshBoundingSphere.W, version >= 62 ? 8.0f : -1.0f);
    EXPECT_EQ(mesh.MeshBoundingBox.Min.X, -5.0f);

    EXPECT_EQ(mesh.FrameCount(), 2);
    EXPECT_EQ(mesh.FrameVerts, 3);
    ASSERT_EQ(mesh.VertCount(), 6);
    // These are whole multiples of 1/8 or 1/4, which a float holds exactly, so the comparison
    // needs no tolerance.
    const float expected[6][3] = {{1, 2, 1}, {128, 0, 0}, {-127.875f, 0, -127.75f},
                                  {2, 2, 2}, {0, 128, 0}, {0, 0, 128}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh.GetVert(i).X, expected[i][0]) << i;
        EXPECT_EQ(mesh.GetVert(i).Y, expected[i][1]) << i;
        EXPECT_EQ(mesh.GetVert(i).Z, expected[i][2]) << i;
    }
    // Frame 1, vertex 1 is element 1 * 3 + 1 = 4 of the flat list, which is (0, 128, 0).
    EXPECT_EQ(mesh.GetFrameVert(1, 1).Y, 128.0f);
    ASSERT_EQ(mesh.GetFrame(1).size(), 3u);
    EXPECT_EQ(mesh.GetFrame(1)[0].X, 2.0f);
    // Comparing addresses shows that a frame is a view into the vertex list and not a copy:
    // element 2 of frame 1 is vertex 1 * 3 + 2 = 5.
    EXPECT_EQ(&mesh.GetFrame(1)[2], &mesh.GetVert(5));
    EXPECT_THROW(mesh.GetFrame(2), EListIndexError);

    ASSERT_EQ(mesh.TriCount(), 2);
    const TMeshTri& tri = mesh.GetTri(1);
    EXPECT_EQ(tri.VertexIndex[0], 2);
    EXPECT_EQ(tri.VertexIndex[2], 0);
    // The bytes 7 to 12 are U and V in turn, so corner 0 begins with 7 and corner 2 ends with 12.
    EXPECT_EQ(tri.UV[0].U, 7);
    EXPECT_EQ(tri.UV[2].V, 12);
    EXPECT_EQ(mesh.GetTri(0).PolyFlags, 0x20u);
    EXPECT_EQ(tri.TextureIndex, 1);

    ASSERT_EQ(mesh.AnimSeqCount(), 2);
    const TUT_Struct_AnimSeq wave = mesh.GetAnimSeq(1);
    // A sequence holds its names as references, and only the package can turn them into text.
    EXPECT_EQ(package.GetName(wave.Name), "Wave");
    EXPECT_EQ(package.GetName(wave.Group), "Gesture");
    EXPECT_EQ(wave.StartFrame, 1);
    EXPECT_EQ(wave.NumFrames, 1);
    EXPECT_EQ(wave.Rate, 15.0f);
    ASSERT_EQ(wave.Notifys.size(), 1u);
    EXPECT_EQ(wave.Notifys[0].Time, 0.5f);
    EXPECT_EQ(package.GetName(wave.Notifys[0].Function), "PlayFootStep");

    ASSERT_EQ(mesh.TextureRefCount(), 2);
    EXPECT_EQ(mesh.GetTextureRef(0), 0);
    EXPECT_EQ(mesh.GetTextureRef(1), skin);
    EXPECT_EQ(mesh.Connects.size(), 3u);
    // The last element is checked because a wrong item size would shift it the most.
    EXPECT_EQ(mesh.Connects[2].TriangleListOffset, 2);
    EXPECT_EQ(mesh.VertLinks.size(), 2u);
    EXPECT_EQ(mesh.FrameBoundingBoxes.size(), 2u);
    EXPECT_EQ(mesh.FrameBoundingSpheres.size(), 2u);
    EXPECT_EQ(mesh.Scale.Y, 0.25f);
    EXPECT_EQ(mesh.Origin.Z, 3.0f);
    EXPECT_EQ(mesh.RotOrigin.Pitch, 16384);
    EXPECT_EQ(mesh.RotOrigin.Yaw, -32768);
    EXPECT_EQ(mesh.RotOrigin.Roll, 100);

    if (version < 65) {
        EXPECT_TRUE(mesh.TextureLOD.empty());
    } else if (version == 65) {
        // The content offers two values, but this version has room for only the first.
        ASSERT_EQ(mesh.TextureLOD.size(), 1u);
        EXPECT_EQ(mesh.TextureLOD[0], 1.5f);
    } else {
        ASSERT_EQ(mesh.TextureLOD.size(), 2u);
        EXPECT_EQ(mesh.TextureLOD[1], 2.5f);
    }

    // A plain mesh answers 0 for the level of detail counts instead of throwing, so callers can
    // ask any mesh without checking its class first.
    EXPECT_EQ(mesh.FaceCount(), 0);
    EXPECT_EQ(mesh.WedgeCount(), 0);
    EXPECT_EQ(mesh.MaterialCount(), 0);

    const auto summary = GetMeshSummary(mesh);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->VertCount, 6);
    EXPECT_EQ(summary->TriCount, 2);
    ASSERT_EQ(summary->TextureRefs.size(), 2u);
    // The summary replaces references with text: 0 becomes "None" and the import its name.
    EXPECT_EQ(summary->TextureRefs[0], "None");
    EXPECT_EQ(summary->TextureRefs[1], "Skin0");
    ASSERT_EQ(summary->AnimSeqs.size(), 2u);
    EXPECT_EQ(summary->AnimSeqs[0].Name, "All");
    EXPECT_EQ(summary->AnimSeqs[0].Group, "None");
    EXPECT_EQ(summary->AnimSeqs[1].Rate, 15.0f);
}

// 61: no stored ends or skipped words, three-float spheres; 62-64: no level
// of detail list; 65: one float; 66 on: a counted list.
INSTANTIATE_TEST_SUITE_P(Versions, MeshVersionTest, ::testing::Values(61, 62, 64, 65, 66, 68, 69),
                         test::VersionParamName{});

struct WideCase {
    const char* Name;
    std::uint16_t Version;
    TUTGameVariant Variant;
    bool StoredEndSaysPacked; // the stored end claims 4 bytes per vertex
};

class MeshWideVertexTest : public ::testing::TestWithParam<WideCase> {};

// Checks that 8-byte vertices are recognised, either with the stored end as built or because the
// package is loaded as the DeusEx variant.
TEST_P(MeshWideVertexTest, ReadsEightByteVertices) {
    const WideCase c = GetParam();
    MeshPackageBuilder b(c.Version);
    MeshContent content;
    content.Wide = true;
    // Each coordinate is 16 bits wide and counts in 1/256. 0x0100 is 1 and 0x7F80 is 32640 / 256 =
    // 127.5. As in the packed form, 0x8000 reads as +128, and only above it does the sign change:
    // 0x8001 is (32769 - 65536) / 256 = -127.99609375. The fourth word is not part of the checked
    // position.
    content.WideVerts = {{0x8000, 0x8001, 0x0100, 0xFFFF}, {0x0200, 0xFF00, 0x7F80, 0}};
    content.FrameVerts = 2;
    content.AnimFrames = 1;
    if (c.StoredEndSaysPacked) {
        // The count's byte follows the 4-byte end field after the "None"
        // index and the 29-byte primitive part.
        content.VertsEndOverride = 1 + 29 + 4 + 1 + 2 * 4;
    }
    const auto ref = b.AddMesh("Wide", content);
    TUTPackage package;
    package.LoadFromMemory("Wide.u", b.Build(), c.Variant);

    auto& mesh = Read<TUTObjectClassMesh>(package, ref);
    EXPECT_TRUE(mesh.WideVertices);
    EXPECT_EQ(mesh.GetUnreadBytes(), 0);
    ASSERT_EQ(mesh.VertCount(), 2);
    EXPECT_EQ(mesh.GetVert(0).X, 128.0f);
    EXPECT_EQ(mesh.GetVert(0).Y, -127.99609375f);
    EXPECT_EQ(mesh.GetVert(0).Z, 1.0f);
    EXPECT_EQ(mesh.GetVert(1).X, 2.0f);
    EXPECT_EQ(mesh.GetVert(1).Y, -1.0f);
    EXPECT_EQ(mesh.GetVert(1).Z, 127.5f);
    EXPECT_EQ(mesh.FrameVerts, 2);
}

// The first two cases have no variant that calls for wide vertices, so the width has to come from
// the stored end. The last one overrides that end and must still read wide, which gives the DeusEx
// variant precedence.
INSTANTIATE_TEST_SUITE_P(
    Forms, MeshWideVertexTest,
    ::testing::Values(WideCase{"StoredEnd", 69, TUTGameVariant::Unknown, false},
                      WideCase{"StoredEnd68", 68, TUTGameVariant::UnrealTournament, false},
                      WideCase{"DeusEx", 68, TUTGameVariant::DeusEx, false},
                      WideCase{"DeusExDespiteEnd", 68, TUTGameVariant::DeusEx, true}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(MeshReaderTest, StoredEndOfFourBytesPerVertexReadsPacked) {
    MeshPackageBuilder b(69);
    MeshContent content;
    content.PackedVerts = {Pack(8, 8, 4), Pack(16, 16, 8)};
    content.FrameVerts = 2;
    content.AnimFrames = 1;
    const auto ref = b.AddMesh("Packed", content);
    TUTPackage package;
    package.LoadFromMemory("Packed.u", b.Build());
    auto& mesh = Read<TUTObjectClassMesh>(package, ref);
    EXPECT_FALSE(mesh.WideVertices);
    EXPECT_EQ(mesh.GetVert(1).X, 2.0f);
    EXPECT_EQ(mesh.GetUnreadBytes(), 0);
}

// Without vertices there is nothing to derive a width from, so the packed form is the default.
// Zero unread bytes show that the reader did not jump to the stored end either.
TEST(MeshReaderTest, NoVerticesReadsPackedAndNothingElse) {
    MeshPackageBuilder b(69);
    MeshContent content;
    content.VertsEndOverride = 1000; // ignored without vertices
    const auto ref = b.AddMesh("Empty", content);
    TUTPackage package;
    package.LoadFromMemory("Empty.u", b.Build());
    auto& mesh = Read<TUTObjectClassMesh>(package, ref);
    EXPECT_FALSE(mesh.WideVertices);
    EXPECT_EQ(mesh.VertCount(), 0);
    EXPECT_EQ(mesh.GetUnreadBytes(), 0);
}

TEST(MeshReaderTest, LodMeshWithOneFrameHasWedgesIntoThatFrame) {
    MeshPackageBuilder b(69);
    MeshContent content;
    content.PackedVerts = {Pack(8, 0, 0), Pack(0, 8, 0), Pack(0, 0, 4), Pack(8, 8, 4)};
    content.FrameVerts = 4;
    content.AnimFrames = 1;
    content.Seqs = {{"All", "None", 0, 1, {}, 30.0f}};
    content.Textures = {0, 0};
    LodContent lod;
    // Faces point to wedges and wedges to vertices. Corner 1 of the second face is wedge 3, which
    // is vertex 3 with U 70 and V 80. The last number of a face selects a material, which in turn
    // holds flags and a texture index.
    lod.Wedges = {{0, 10, 20}, {1, 30, 40}, {2, 50, 60}, {3, 70, 80}};
    lod.Faces = {{{0, 1, 2}, 0}, {{1, 3, 2}, 1}};
    lod.Materials = {{0, 0}, {0x100, 1}};
    lod.SpecialFaces = {{{3, 2, 1}, 0}};
    lod.CollapsePointCount = 4;
    lod.FaceLevelCount = 2;
    lod.CollapseWedgeCount = 4;
    lod.RemapAnimVertCount = 4;
    lod.ModelVerts = 4;
    lod.SpecialVerts = 1;
    lod.LODMinVerts = 10;
    lod.OldFrameVerts = 4;
    const auto ref = b.AddLodMesh("Lod", content, lod);
    TUTPackage package;
    package.LoadFromMemory("Lod.u", b.Build());

    auto& mesh = Read<TUTObjectClassLodMesh>(package, ref);
    EXPECT_EQ(typeid(mesh), typeid(TUTObjectClassLodMesh));
    EXPECT_EQ(mesh.GetUnreadBytes(), 0);
    EXPECT_EQ(mesh.VertCount(), mesh.FrameVerts);
    ASSERT_EQ(mesh.WedgeCount(), 4);
    for (int i = 0; i < mesh.WedgeCount(); ++i) {
        // Wedge indices count within one frame and not over the whole vertex list, so FrameVerts
        // is their limit however many frames there are.
        EXPECT_LT(mesh.GetWedge(i).VertexIndex, mesh.FrameVerts);
    }
    EXPECT_EQ(mesh.GetWedge(3).U, 70);
    EXPECT_EQ(mesh.GetWedge(3).V, 80);
    ASSERT_EQ(mesh.FaceCount(), 2);
    EXPECT_EQ(mesh.GetFace(1).WedgeIndex[1], 3);
    EXPECT_EQ(mesh.GetFace(1).MaterialIndex, 1);
    ASSERT_EQ(mesh.MaterialCount(), 2);
    EXPECT_EQ(mesh.GetMaterial(1).PolyFlags, 0x100u);
    EXPECT_EQ(mesh.GetMaterial(1).TextureIndex, 1);
    EXPECT_EQ(mesh.SpecialFaces.size(), 1u);
    EXPECT_EQ(mesh.CollapsePoints.size(), 4u);
    EXPECT_EQ(mesh.FaceLevel.size(), 2u);
    EXPECT_EQ(mesh.CollapseWedges.size(), 4u);
    EXPECT_EQ(mesh.RemapAnimVerts.size(), 4u);
    EXPECT_EQ(mesh.RemapAnimVerts[3], 3);
    EXPECT_EQ(mesh.ModelVerts, 4);
    EXPECT_EQ(mesh.SpecialVerts, 1);
    EXPECT_EQ(mesh.LODMinVerts, 10.0f);
    // Not set in the content above, so this is the builder's own default.
    EXPECT_FLOAT_EQ(mesh.LODHysteresis, 0.3f);
    EXPECT_EQ(mesh.OldFrameVerts, 4);

    const auto summary = GetMeshSummary(mesh);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->FaceCount, 2);
    EXPECT_EQ(summary->WedgeCount, 4);
    EXPECT_EQ(summary->MaterialCount, 2);
    ASSERT_EQ(summary->Materials.size(), 2u);
    EXPECT_EQ(summary->Materials[1].TextureIndex, 1);
    // Points are skeletal mesh data, so a LodMesh reports none.
    EXPECT_EQ(summary->PointCount, 0);
}

TEST(MeshReaderTest, ReaderClassFollowsTheExportsClass) {
    struct Case {
        const char* ClassName;
        // A reference, because std::type_info cannot be copied. The object that typeid refers to
        // lives until the program ends.
        const std::type_info& Type;
    };
    const Case cases[] = {
        {"Primitive", typeid(TUTObjectClassPrimitive)},
        {"VertMesh", typeid(TUTObjectClassVertMesh)},
        {"Mesh", typeid(TUTObjectClassMesh)},
        {"LodMesh", typeid(TUTObjectClassLodMesh)},
        {"SkeletalMesh", typeid(TUTObjectClassSkeletalMesh)},
        {"Animation", typeid(TUTObjectClassAnimation)},
        {"MeshAnimation", typeid(TUTObjectClassMeshAnimation)},
        {"LODMESH", typeid(TUTObjectClassLodMesh)},
    };
    MeshPackageBuilder b(69);
    for (const auto& c : cases) {
        // The bodies are empty because nothing is read here: GetObject creates the reader from the
        // export's class name alone. "LODMESH" shows that letter case does not matter.
        b.AddRaw(c.ClassName, std::string("Of") + c.ClassName, {});
    }
    TUTPackage package;
    package.LoadFromMemory("Classes.u", b.Build());
    for (int i = 0; i < package.ExportCount(); ++i) {
        // Applied to a reference, typeid gives the class of the actual object. The index serves
        // both lists because exports keep the order in which they were added.
        EXPECT_EQ(typeid(package.GetExport(i)->GetObject()), cases[i].Type) << cases[i].ClassName;
    }
}

TEST(MeshReaderTest, PrimitiveAndVertMeshReadTheBoundsOnly) {
    for (const int v : {61, 69}) {
        const auto version = static_cast<std::uint16_t>(v);
        MeshPackageBuilder b(version);
        test::MeshBodyBuilder bodies(b.Package(), version);
        // A mesh body holds the bounds first; cut it after them.
        auto body = bodies.Mesh({});
        // One byte for the "None" index, 25 for the box (six floats and a valid byte) and four
        // floats for the sphere, or three before version 62. That makes 42 or 38 bytes.
        body.resize(1 + 25 + (version >= 62 ? 16u : 12u));
        const auto primitive = b.AddRaw("Primitive", "P", body);
        const auto vertMesh = b.AddRaw("VertMesh", "V", body);
        TUTPackage package;
        package.LoadFromMemory("Bounds.u", b.Build());
        for (const auto ref : {primitive, vertMesh}) {
            auto& object = Read<TUTObjectClassPrimitive>(package, ref);
            EXPECT_EQ(object.GetUnreadBytes(), 0) << version;
            EXPECT_EQ(object.BoundingBox.Min.Y, -2.0f);
            EXPECT_EQ(object.BoundingSphere.W, version >= 62 ? 4.0f : -1.0f);
            // Neither class is a mesh, so there is no summary even after a successful read.
            EXPECT_FALSE(GetMeshSummary(object).has_value());
        }
    }
}

TEST(MeshReaderTest, AccessorsNeedReadObjectAndIndicesInRange) {
    MeshPackageBuilder b(69);
    LodContent lod;
    // The face points to wedge 0, although this content has no wedges. The read below still
    // succeeds, so index checks between arrays are left to whoever uses the data.
    lod.Faces = {{{0, 0, 0}, 0}};
    const auto ref = b.AddLodMesh("CowMesh", TwoFrameMesh(), lod);
    TUTPackage package;
    package.LoadFromMemory("Cow.u", b.Build());
    auto& mesh = dynamic_cast<TUTObjectClassLodMesh&>(package.GetExport(ref - 1)->GetObject());

    // Written out instead of using EXPECT_THROW because the text matters too: it has to name the
    // object.
    try {
        mesh.VertCount();
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "CowMesh: ReadObject was not called for this object!");
    }
    EXPECT_THROW(mesh.FaceCount(), EAssertionFailed);
    // The summary is simply empty for an unread mesh, whereas the accessors throw.
    EXPECT_FALSE(GetMeshSummary(mesh).has_value());

    mesh.ReadObject(true);
    EXPECT_EQ(mesh.GetUnreadBytes(), 0);
    EXPECT_THROW(mesh.GetVert(6), EListIndexError);
    EXPECT_THROW(mesh.GetVert(-1), EListIndexError);
    EXPECT_THROW(mesh.GetTri(2), EListIndexError);
    EXPECT_THROW(mesh.GetAnimSeq(2), EListIndexError);
    // The content lists no textures, so even index 0 is out of range.
    EXPECT_THROW(mesh.GetTextureRef(0), EListIndexError);
    EXPECT_THROW(mesh.GetFace(1), EListIndexError);
    EXPECT_THROW(mesh.GetWedge(0), EListIndexError);
    EXPECT_THROW(mesh.GetMaterial(0), EListIndexError);
    EXPECT_THROW(mesh.GetFrameVert(2, 0), EListIndexError);
    // The flat list does have an element 3, but it belongs to frame 1. The vertex index is
    // therefore checked against its own frame and not only against the whole list.
    EXPECT_THROW(mesh.GetFrameVert(0, 3), EListIndexError);
    EXPECT_NO_THROW(mesh.GetFrameVert(1, 2));

    mesh.ReleaseObject();
    EXPECT_FALSE(mesh.IsParsed());
    // The arrays are looked at directly, because the accessors throw again once the object is
    // released.
    EXPECT_TRUE(mesh.Verts.empty());
    EXPECT_TRUE(mesh.Faces.empty());
    EXPECT_THROW(mesh.VertCount(), EAssertionFailed);

    // Read again after the release: the same data comes back.
    mesh.ReadObject(true);
    EXPECT_EQ(mesh.VertCount(), 6);
    EXPECT_EQ(mesh.FaceCount(), 1);
    mesh.ReleaseObject();
}

} // namespace
} // namespace pellisca
