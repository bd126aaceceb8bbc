/*
 * Builds a small skeletal mesh package in memory, loads it and compares what the reader returns
 * with what went in. The body is read in one pass, LOD data before skeletal data, so a field taken
 * at the wrong width would shift the values after it. Parsing starts with ReadObject, the checks
 * then go through the typed object, and ReleaseObject comes last because it empties the arrays
 * under test.
 */
#include "fixtures/MeshBodyBuilder.h"
#include "packagelib/MeshSummary.h"
#include "packagelib/TUTObjectClassSkeletalMesh.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::LodContent;
using test::MeshContent;
using test::MeshPackageBuilder;
using test::SkeletalContent;

TEST(SkeletalMeshReaderTest, ReadsTheLodPartThenSkeletonWeightsAndPose) {
    MeshPackageBuilder b(69);
    MeshContent mesh;
    // The packed vertices must number FrameVerts times AnimFrames, here 3 * 1.
    mesh.PackedVerts = {0, 0, 0};
    mesh.FrameVerts = 3;
    mesh.AnimFrames = 1;
    mesh.Seqs = {{"None", "None", 0, 1, {}, 1.0f}};
    mesh.Textures = {0};
    LodContent lod;
    lod.Wedges = {{0, 1, 2}, {2, 3, 4}, {1, 5, 6}};
    lod.Faces = {{{0, 1, 2}, 0}};
    lod.Materials = {{0, 0}};
    SkeletalContent skeletal;
    skeletal.ExtWedgeCount = 3;
    skeletal.Points = {{1.0f, 2.0f, 3.0f}, {-4.0f, 5.5f, 6.0f}, {7.0f, 8.0f, -9.25f}};
    skeletal.Bones = {{"Root", 1, 0}, {"Spine", 0, 0}};
    skeletal.BoneWeightIndexCount = 2;
    skeletal.BoneWeights = {{3, 0x7FFF}, {1, 0x100}};
    skeletal.LocalPointCount = 3;
    skeletal.SkeletalDepth = 2;
    // The reader is expected to hand this reference back as a plain number, without resolving the
    // animation behind it.
    const std::int32_t animation = b.Package().AddImport("Engine", "Animation", 0, "Moves");
    skeletal.DefaultAnimation = animation;
    skeletal.WeaponBoneIndex = 1;
    const auto ref = b.AddSkeletalMesh("Warrior", mesh, lod, skeletal);
    TUTPackage package;
    package.LoadFromMemory("Warrior.u", b.Build());

    // References to exports count from 1 while GetExport counts from 0, hence the subtraction. The
    // package holds the object, so it has to outlive both object and skm.
    auto& object = package.GetExport(ref - 1)->GetObject();
    object.ReadObject(true);
    auto& skm = dynamic_cast<TUTObjectClassSkeletalMesh&>(object);
    // Zero unread bytes means that parsing ended exactly at the end of the body; a skipped field
    // would leave some over.
    EXPECT_EQ(skm.GetUnreadBytes(), 0);
    EXPECT_EQ(skm.VertCount(), skm.FrameVerts);
    ASSERT_EQ(skm.PointCount(), 3);
    for (int i = 0; i < skm.WedgeCount(); ++i) {
        EXPECT_LT(skm.GetWedge(i).VertexIndex, skm.PointCount());
    }
    EXPECT_EQ(skm.GetPoint(1).X, -4.0f);
    EXPECT_EQ(skm.GetPoint(1).Y, 5.5f);
    EXPECT_EQ(skm.GetPoint(2).Z, -9.25f);
    EXPECT_EQ(skm.FaceCount(), 1);
    EXPECT_EQ(skm.MaterialCount(), 1);

    // A fatal check, because indexing a shorter vector below would be undefined.
    ASSERT_EQ(skm.ExtWedges.size(), 3u);
    EXPECT_EQ(skm.ExtWedges[2].VertexIndex, 2);
    EXPECT_EQ(skm.ExtWedges[2].U, 0.5f);
    EXPECT_EQ(skm.ExtWedges[2].V, 0.25f);

    ASSERT_EQ(skm.BoneCount(), 2);
    const TMeshBone root = skm.GetBone(0);
    EXPECT_EQ(package.GetName(root.Name), "Root");
    EXPECT_EQ(root.Orientation.W, 1.0f);
    EXPECT_EQ(root.Position.Y, 2.0f);
    EXPECT_EQ(root.NumChildren, 1);
    EXPECT_EQ(package.GetName(skm.GetBone(1).Name), "Spine");

    ASSERT_EQ(skm.BoneWeightIndices.size(), 2u);
    EXPECT_EQ(skm.BoneWeightIndices[1].DetailB, 1);
    ASSERT_EQ(skm.BoneWeights.size(), 2u);
    // Stored as 03 00 FF 7F: point index first.
    EXPECT_EQ(skm.BoneWeights[0].PointIndex(), 3);
    EXPECT_EQ(skm.BoneWeights[0].Weight(), 32767);
    // Both halves share one 32-bit value: 0x7FFF << 16 | 3 gives 0x7FFF0003.
    EXPECT_EQ(skm.BoneWeights[0].Value, 0x7FFF0003u);
    EXPECT_EQ(skm.BoneWeights[1].Weight(), 0x100);

    EXPECT_EQ(skm.LocalPoints.size(), 3u);
    EXPECT_EQ(skm.SkeletalDepth, 2);
    EXPECT_EQ(skm.DefaultAnimation, animation);
    EXPECT_EQ(skm.WeaponBoneIndex, 1);
    EXPECT_EQ(skm.WeaponAdjust.Origin.X, 0.0f);
    EXPECT_EQ(skm.WeaponAdjust.ZAxis.X, 3.0f);

    const auto summary = GetMeshSummary(skm);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->PointCount, 3);
    EXPECT_EQ(summary->WedgeCount, 3);
    EXPECT_EQ(summary->AnimSeqs.size(), 1u);

    // The object itself survives the release, so skm may still be used to see that its arrays are
    // gone.
    object.ReleaseObject();
    EXPECT_TRUE(skm.Points.empty());
    EXPECT_TRUE(skm.RefSkeleton.empty());
}

} // namespace
} // namespace pellisca
