/*
 * Feeds damaged mesh and animation bodies to the package reader and checks that each one is either
 * read or refused with an error that leaves the object unparsed. The Some... functions supply
 * small contents, a body builder turns them into bytes, and the package built around them is
 * loaded from memory and read export by export. The damage is an impossible element count, a body
 * cut short, randomly changed bytes or an extreme stored vertex end. A control test reads the same
 * bodies undamaged, so a failure in the count table can be put down to the changed count.
 */
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/ParamNames.h"
#include "packagelib/MeshBodyReader.h"
#include "packagelib/MeshSummary.h"
#include "packagelib/TUTObjectClassAnimation.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTPackage.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <string>

namespace pellisca {
namespace {

using test::AnimationContent;
using test::LodContent;
using test::MeshBodyBuilder;
using test::MeshContent;
using test::MeshPackageBuilder;
using test::SkeletalContent;

enum class Kind { Mesh, LodMesh, SkeletalMesh, Animation };

// The string is used both as the class name of the export, which selects the reader, and as part
// of the test names, where gtest allows only letters, digits and underscores.
const char* ClassOf(Kind kind) {
    switch (kind) {
    case Kind::Mesh:
        return "Mesh";
    case Kind::LodMesh:
        return "LodMesh";
    case Kind::SkeletalMesh:
        return "SkeletalMesh";
    case Kind::Animation:
        return "Animation";
    }
    // Reached only for a value outside the enum; each named kind has returned by then.
    return "";
}

// Every array of every kind has at least one element, so each count
// override is met by the reader.
MeshContent SomeMesh() {
    MeshContent m;
    // Two vertices per frame times two frames gives these four packed words, so FrameVerts and
    // AnimFrames below have to change together with them.
    m.PackedVerts = {1, 2, 3, 4};
    m.Tris = {{{0, 1, 2}, {}, 0, 0}};
    // The sequence covers frames 0 and 1 and carries a notify because the notify count is
    // overridden too, under "Notifys".
    m.Seqs = {{"All", "None", 0, 2, {{0.5f, "Notify"}}, 30.0f}};
    m.ConnectCount = 1;
    m.VertLinkCount = 1;
    m.Textures = {0};
    m.FrameBoxCount = 1;
    m.FrameSphereCount = 1;
    m.FrameVerts = 2;
    m.AnimFrames = 2;
    m.TextureLOD = {1.0f};
    return m;
}

LodContent SomeLod() {
    LodContent lod;
    lod.Faces = {{{0, 1, 0}, 0}};
    // A wedge is a vertex index followed by U and V. Both indices stay below the two vertices of a
    // frame in SomeMesh, with which this content is combined.
    lod.Wedges = {{0, 1, 1}, {1, 2, 2}};
    lod.Materials = {{0, 0}};
    lod.SpecialFaces = {{{0, 0, 0}, 0}};
    lod.CollapsePointCount = 1;
    lod.FaceLevelCount = 1;
    lod.CollapseWedgeCount = 1;
    lod.RemapAnimVertCount = 1;
    return lod;
}

SkeletalContent SomeSkeleton() {
    SkeletalContent s;
    s.ExtWedgeCount = 1;
    s.Points = {{1.0f, 2.0f, 3.0f}};
    s.Bones = {{"Root", 0, 0}};
    s.BoneWeightIndexCount = 1;
    s.BoneWeights = {{0, 1}};
    s.LocalPointCount = 1;
    return s;
}

AnimationContent SomeAnimation() {
    AnimationContent a;
    a.RefBones = {"Root"};
    a.Moves = {{1, 1, 1}};
    a.Seqs = {{"Run", "None", 0, 1, {{0.0f, "Step"}}, 10.0f}};
    return a;
}

// The builder has to belong to the package that will hold the body: sequences and bones refer to
// names such as "All" and "Root", which are looked up through that package when the object is
// read.
std::vector<std::uint8_t> Body(MeshBodyBuilder& bodies, Kind kind) {
    switch (kind) {
    case Kind::Mesh:
        return bodies.Mesh(SomeMesh());
    case Kind::LodMesh:
        return bodies.LodMesh(SomeMesh(), SomeLod());
    case Kind::SkeletalMesh:
        return bodies.SkeletalMesh(SomeMesh(), SomeLod(), SomeSkeleton());
    case Kind::Animation:
        return bodies.Animation(SomeAnimation());
    }
    return {};
}

// Array is the key under which the builder looks for a replacement count. A key the builder does
// not look up would leave the body intact, and the test would then report it as read.
struct CountCase {
    Kind BodyKind;
    const char* Array;
};

class MeshHostileCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(MeshHostileCountTest, CountBeyondTheBytesLeftOrNegativeFailsCleanly) {
    const CountCase c = GetParam();
    // Large counts check that the size is not computed in 32 bits: 0x3FFFFFFF items of 8 bytes
    // pass 4 GiB, and -0x40000000 items of 4 bytes wrap to exactly 0. 1 << 20 does not overflow
    // but still asks for at least 1 MiB, far more than these bodies hold.
    for (const std::int32_t count : {0x3FFFFFFF, INT_MAX, 1 << 20, -1, -0x40000000}) {
        MeshPackageBuilder b(69);
        // Set before the Add call below, because that call writes the body and its counts.
        b.Bodies().CountOverrides[c.Array] = count;
        std::int32_t ref = 0;
        switch (c.BodyKind) {
        case Kind::Mesh:
            ref = b.AddMesh("M", SomeMesh());
            break;
        case Kind::LodMesh:
            ref = b.AddLodMesh("M", SomeMesh(), SomeLod());
            break;
        case Kind::SkeletalMesh:
            ref = b.AddSkeletalMesh("M", SomeMesh(), SomeLod(), SomeSkeleton());
            break;
        case Kind::Animation:
            ref = b.AddAnimation("M", SomeAnimation());
            break;
        }
        TUTPackage package;
        package.LoadFromMemory("Hostile.u", b.Build());
        // A reference to an export is its index plus one, as 0 stands for no object, so reference
        // 1 is GetExport(0).
        TUTObject& object = package.GetExport(ref - 1)->GetObject();
        try {
            object.ReadObject(true);
            // Records the failure without leaving the loop, so the other counts are still tried.
            ADD_FAILURE() << c.Array << " " << count << ": read";
        } catch (const EMeshArrayCountError& e) {
            // The count as stored, and the place of its items inside the body.
            std::smatch m;
            // The match results keep iterators into this string, so it must be a named variable
            // that outlives them.
            const std::string text = e.what();
            // The whole message has to match. The assertion also guards the conversions below,
            // which need both captured numbers.
            ASSERT_TRUE(std::regex_match(
                text, m,
                std::regex("mesh array: " + std::to_string(count) +
                           " items of \\d+ bytes? at offset (\\d+) do not fit in the file "
                           "\\((\\d+) bytes left\\)")))
                << c.Array << ": " << text;
            const long long at = std::stoll(m[1]);
            const long long left = std::stoll(m[2]);
            // The items come after at least their own count, so their offset lies past the start
            // of the body.
            EXPECT_GT(at, object.GetSerialOffset()) << c.Array;
            // The bytes left are measured to the end of this object, not of the whole file. For a
            // body at 100 with 60 bytes and items at 130, the message must say 30.
            EXPECT_EQ(at + left, object.GetSerialOffset() + object.GetSerialSize()) << c.Array;
        }
        // A failed read must leave the object as if it had not been read: unparsed, with -1 for
        // the unread bytes, and still releasable.
        EXPECT_FALSE(object.IsParsed());
        EXPECT_EQ(object.GetUnreadBytes(), -1);
        object.ReleaseObject();
        EXPECT_FALSE(object.IsLoaded());
    }
}

// The same body with the real counts parses completely.
TEST(MeshHostileTest, BodiesOfTheCountTableParseUntouched) {
    for (const Kind kind : {Kind::Mesh, Kind::LodMesh, Kind::SkeletalMesh, Kind::Animation}) {
        MeshPackageBuilder b(69);
        const auto ref = b.AddRaw(ClassOf(kind), "M", Body(b.Bodies(), kind));
        TUTPackage package;
        package.LoadFromMemory("Fine.u", b.Build());
        TUTObject& object = package.GetExport(ref - 1)->GetObject();
        object.ReadObject(true);
        // Zero means that the reader stopped exactly at the end of the body, neither short of it
        // nor past it.
        EXPECT_EQ(object.GetUnreadBytes(), 0) << ClassOf(kind);
        object.ReleaseObject();
    }
}

// The LodMesh and SkeletalMesh rows name only arrays not listed for the kinds before them, since
// the mesh arrays are already covered by the Mesh rows.
INSTANTIATE_TEST_SUITE_P(
    Arrays, MeshHostileCountTest,
    ::testing::Values(
        CountCase{Kind::Mesh, "Verts"}, CountCase{Kind::Mesh, "Tris"},
        CountCase{Kind::Mesh, "AnimSeqs"}, CountCase{Kind::Mesh, "Notifys"},
        CountCase{Kind::Mesh, "Connects"}, CountCase{Kind::Mesh, "VertLinks"},
        CountCase{Kind::Mesh, "Textures"}, CountCase{Kind::Mesh, "FrameBoxes"},
        CountCase{Kind::Mesh, "FrameSpheres"}, CountCase{Kind::Mesh, "TextureLOD"},
        CountCase{Kind::LodMesh, "CollapsePoints"}, CountCase{Kind::LodMesh, "FaceLevel"},
        CountCase{Kind::LodMesh, "Faces"}, CountCase{Kind::LodMesh, "CollapseWedges"},
        CountCase{Kind::LodMesh, "Wedges"}, CountCase{Kind::LodMesh, "Materials"},
        CountCase{Kind::LodMesh, "SpecialFaces"}, CountCase{Kind::LodMesh, "RemapAnimVerts"},
        CountCase{Kind::SkeletalMesh, "ExtWedges"}, CountCase{Kind::SkeletalMesh, "Points"},
        CountCase{Kind::SkeletalMesh, "Bones"}, CountCase{Kind::SkeletalMesh, "BoneWeightIndices"},
        CountCase{Kind::SkeletalMesh, "BoneWeights"}, CountCase{Kind::SkeletalMesh, "LocalPoints"},
        CountCase{Kind::Animation, "RefBones"}, CountCase{Kind::Animation, "Moves"},
        CountCase{Kind::Animation, "BoneIndices"}, CountCase{Kind::Animation, "BoneTracks"},
        CountCase{Kind::Animation, "KeyRotations"}, CountCase{Kind::Animation, "KeyPositions"},
        CountCase{Kind::Animation, "KeyTimes"}, CountCase{Kind::Animation, "AnimSeqs"}),
    [](const auto& param) {
        // The kind in front keeps names unique, which gtest requires: AnimSeqs occurs twice and
        // becomes MeshAnimSeqs and AnimationAnimSeqs.
        return std::string(ClassOf(param.param.BodyKind)) + param.param.Array;
    });

class MeshTruncationTest : public ::testing::TestWithParam<std::tuple<Kind, int>> {};

TEST_P(MeshTruncationTest, EveryCutOfTheBodyFailsWithAReadError) {
    const auto [kind, version] = GetParam();
    MeshPackageBuilder b(static_cast<std::uint16_t>(version));
    MeshBodyBuilder bodies(b.Package(), static_cast<std::uint16_t>(version));
    const auto body = Body(bodies, kind);
    // Sizes run from one byte to one less than the full body, because the full body would parse.
    // Each cut becomes an export of its own, so a body of 50 bytes gives 49 exports in one
    // package.
    for (std::size_t size = 1; size < body.size(); ++size) {
        b.AddRaw(ClassOf(kind), "Cut" + std::to_string(size),
                 std::vector<std::uint8_t>(body.begin(), body.begin() + size));
    }
    TUTPackage package;
    package.LoadFromMemory("Cut.u", b.Build());
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        // Exports keep the order in which they were added, so export i holds the first i + 1
        // bytes. The base error type is expected because the place of the cut decides which check
        // fails.
        EXPECT_THROW(object.ReadObject(true), PelliscaError) << "cut at " << i + 1;
        EXPECT_FALSE(object.IsParsed());
        object.ReleaseObject();
    }
}

// Four kinds times three versions make twelve tests, with names such as LodMeshV65.
INSTANTIATE_TEST_SUITE_P(Bodies, MeshTruncationTest,
                         ::testing::Combine(::testing::Values(Kind::Mesh, Kind::LodMesh,
                                                              Kind::SkeletalMesh, Kind::Animation),
                                            ::testing::Values(61, 65, 69)),
                         [](const auto& param) {
                             return std::string(ClassOf(std::get<0>(param.param))) + "V" +
                                    std::to_string(std::get<1>(param.param));
                         });

TEST(MeshHostileTest, DamagedBytesReadOrFailButNeverOverrun) {
    MeshPackageBuilder b(69);
    const auto body = Body(b.Bodies(), Kind::SkeletalMesh);
    // The fixed seed repeats the same damage on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(6);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<std::size_t> position(0, body.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int i = 0; i < 400; ++i) {
        auto damaged = body;
        // Changes one to four bytes, for example four when i is 7. A position can be drawn twice,
        // and a new value may equal the old one.
        for (int j = 0; j < 1 + i % 4; ++j) {
            damaged[position(random)] = static_cast<std::uint8_t>(value(random));
        }
        // The bytes are a SkeletalMesh body, but every even export declares them as a LodMesh.
        // That reader need not use up the whole body, which is why the check below asks for 0 or
        // more unread bytes and not exactly 0.
        b.AddRaw(i % 2 ? "SkeletalMesh" : "LodMesh", "D" + std::to_string(i), damaged);
    }
    TUTPackage package;
    package.LoadFromMemory("Damaged.u", b.Build());
    int parsed = 0;
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        try {
            object.ReadObject(true);
            ++parsed;
            EXPECT_GE(object.GetUnreadBytes(), 0);
            const auto summary = GetMeshSummary(object);
            ASSERT_TRUE(summary.has_value());
            EXPECT_GE(summary->VertCount, 0);
        } catch (const PelliscaError&) {
            // An error thrown by GetMeshSummary would also arrive here and fail this check,
            // because the object is already parsed by then.
            EXPECT_FALSE(object.IsParsed());
        }
        object.ReleaseObject();
    }
    // Without this, the test would pass even if the reader refused all 400 bodies.
    EXPECT_GT(parsed, 0);
}

TEST(MeshHostileTest, ExtremeStoredVertexEndReadsPacked) {
    // The limits of the type are included because subtracting a position from INT_MIN overflows in
    // 32 bits.
    for (const std::int32_t stored : {INT_MIN, INT_MAX, 0, -1}) {
        MeshPackageBuilder b(69);
        MeshContent mesh;
        mesh.PackedVerts = {8, 16};
        mesh.FrameVerts = 2;
        mesh.AnimFrames = 1;
        auto body = b.Bodies().Mesh(mesh);
        // Overwrites the stored end in the finished bytes. VertsEndAt has to be asked after the
        // Mesh call, which is what places that field.
        test::PutInt32(body, static_cast<std::size_t>(b.Bodies().VertsEndAt()), stored);
        const auto ref = b.AddRaw("Mesh", "M", body);
        TUTPackage package;
        package.LoadFromMemory("End.u", b.Build());
        auto& object = dynamic_cast<TUTObjectClassMesh&>(package.GetExport(ref - 1)->GetObject());
        object.ReadObject(true);
        EXPECT_FALSE(object.WideVertices) << stored;
        EXPECT_EQ(object.GetUnreadBytes(), 0);
        // The second word is 16, and x counts in eighths, so it reads as 2.0.
        EXPECT_EQ(object.GetVert(1).X, 2.0f);
        object.ReleaseObject();
    }
}

} // namespace
} // namespace pellisca
