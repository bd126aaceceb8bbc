/*
 * Builds packages in memory that hold one animation object, reads them back and checks bones,
 * motion chunks and sequences. Each test adds the content to a builder, loads the built bytes,
 * reads the export and only then queries it, ending with ReleaseObject. Both run once per class
 * name in the list at the end, so the two classes must share one layout and one reader type.
 */
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/ParamNames.h"
#include "packagelib/MeshSummary.h"
#include "packagelib/TUTObjectClassAnimation.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::AnimationContent;
using test::MeshPackageBuilder;

class AnimationReaderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AnimationReaderTest, NoMotionChunksThenTwoSequences) {
    MeshPackageBuilder b(69);
    AnimationContent content;
    content.Seqs = {{"Idle", "Waiting", 0, 10, {}, 15.0f},
                    {"Run", "None", 10, 8, {{0.25f, "Step"}, {0.75f, "Step"}}, 30.0f}};
    const auto ref = b.AddAnimation("Moves", content, GetParam());
    TUTPackage package;
    package.LoadFromMemory("Moves.u", b.Build());
    // AddAnimation returns a reference that counts exports from 1, while GetExport counts from 0.
    auto& object = package.GetExport(ref - 1)->GetObject();
    object.ReadObject(true);
    // Casting a reference throws std::bad_cast if the package made a reader of another type for
    // this class name.
    auto& animation = dynamic_cast<TUTObjectClassAnimation&>(object);

    // Zero unread bytes shows that the reader took the whole body, so a field of the wrong size
    // cannot go unnoticed.
    EXPECT_EQ(animation.GetUnreadBytes(), 0);
    EXPECT_EQ(animation.RefBoneCount(), 0);
    EXPECT_EQ(animation.MoveCount(), 0);
    ASSERT_EQ(animation.AnimSeqCount(), 2);
    const TUT_Struct_AnimSeq run = animation.GetAnimSeq(1);
    EXPECT_EQ(package.GetName(run.Name), "Run");
    EXPECT_EQ(run.StartFrame, 10);
    EXPECT_EQ(run.NumFrames, 8);
    EXPECT_EQ(run.Notifys.size(), 2u);
    EXPECT_EQ(run.Rate, 30.0f);

    // An animation has no vertices of its own, yet it still yields a summary with its sequences.
    const auto summary = GetMeshSummary(animation);
    ASSERT_TRUE(summary.has_value());
    ASSERT_EQ(summary->AnimSeqs.size(), 2u);
    EXPECT_EQ(summary->AnimSeqs[0].Name, "Idle");
    EXPECT_EQ(summary->AnimSeqs[0].Group, "Waiting");
    EXPECT_EQ(summary->VertCount, 0);
    object.ReleaseObject();
}

TEST_P(AnimationReaderTest, BonesAndMotionChunksWithTracks) {
    MeshPackageBuilder b(69);
    AnimationContent content;
    content.RefBones = {"Root", "Head", "Tail"};
    // Each row gives bone indices, tracks and keys per track: {3, 3, 2} is three bones, three
    // tracks and two keys. The empty row in the middle checks that the chunk after it is still
    // read from the right place.
    content.Moves = {{3, 3, 2}, {0, 0, 0}, {1, 1, 4}};
    content.Seqs = {{"Wag", "None", 0, 4, {}, 10.0f}};
    const auto ref = b.AddAnimation("Tails", content, GetParam());
    TUTPackage package;
    package.LoadFromMemory("Tails.u", b.Build());
    auto& object = package.GetExport(ref - 1)->GetObject();
    object.ReadObject(true);
    auto& animation = dynamic_cast<TUTObjectClassAnimation&>(object);

    EXPECT_EQ(animation.GetUnreadBytes(), 0);
    ASSERT_EQ(animation.RefBoneCount(), 3);
    EXPECT_EQ(package.GetName(animation.GetRefBone(2).Name), "Tail");
    EXPECT_EQ(animation.GetRefBone(2).ParentIndex, -1);
    ASSERT_EQ(animation.MoveCount(), 3);
    const TUT_Struct_MotionChunk& first = animation.GetMove(0);
    EXPECT_EQ(first.TrackTime, 1.5f);
    EXPECT_EQ(first.BoneIndices.size(), 3u);
    EXPECT_EQ(first.BoneIndices[2], 2);
    ASSERT_EQ(first.BoneTracks.size(), 3u);
    EXPECT_EQ(first.BoneTracks[1].KeyRotations.size(), 2u);
    EXPECT_EQ(first.BoneTracks[1].KeyRotations[0].W, 1.0f);
    EXPECT_EQ(first.BoneTracks[1].KeyPositions[1].X, 1.0f);
    EXPECT_EQ(first.BoneTracks[1].KeyTimes[1], 1.0f);
    EXPECT_EQ(first.RootTrack.KeyTimes.size(), 2u);
    EXPECT_TRUE(animation.GetMove(1).BoneTracks.empty());
    EXPECT_EQ(animation.GetMove(2).RootTrack.KeyPositions.size(), 4u);
    EXPECT_EQ(animation.AnimSeqCount(), 1);
    // Three chunks have the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(animation.GetMove(3), EListIndexError);

    object.ReleaseObject();
    // Release empties the contents but leaves the object itself in place, so it can still be
    // queried here.
    EXPECT_TRUE(animation.Moves.empty());
}

INSTANTIATE_TEST_SUITE_P(Classes, AnimationReaderTest,
                         ::testing::Values("Animation", "MeshAnimation"), test::TextParamName{});

} // namespace
} // namespace pellisca
