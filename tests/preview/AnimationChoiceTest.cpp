/*
 * Runs TPreview on a small model and checks what choosing an animation does to the actors and to
 * the clock that moves them. The fixture fills the model and builds the mesh, then each test picks
 * list entries, where 0 is "None" and n is sequence n - 1. Actors are numbered from 1 and must all
 * stay in step.
 */
#include "fixtures/RecordingPrompt.h"
#include "platform/Error.h"
#include "preview/TPreview.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

class AnimationChoiceTest : public ::testing::Test {
protected:
    // Ten frames; sequences Run (3-6, rate 10) and Idle (8-9, rate 0);
    // default frame 2.
    void SetUp() override {
        preview.Objeto.Frames.resize(10);
        // The numbers are first frame, frame count and rate, so Run covers 3 to 3 + 4 - 1 = 6.
        preview.Objeto.Sequences = {{"Run", 3, 4, 10}, {"Idle", 8, 2, 0}};
        preview.Objeto.DefaultFrame = 2;
        // Has to come last, because it hands the frames and sequences to the actors and fills the
        // list.
        preview.BuildMesh();
    }

    void ExpectEveryActor(AnimationMode mode, int frame) {
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(preview.Scene.Actor(k).Mode, mode);
            EXPECT_EQ(preview.Scene.Actor(k).CurrentFrame, frame);
            EXPECT_EQ(preview.Scene.Actor(k).FrameProgress, 0.0f);
        }
    }

    // Declared before the preview, which is constructed with it and destroyed first.
    test::RecordingPrompt prompt;
    TPreview preview{prompt};
};

TEST_F(AnimationChoiceTest, FrameIntervalFollowsTheRate) {
    struct Case {
        int Rate;
        int Interval;
    };
    // Rate 0 plays at 20 frames per second; so does a negative one.
    const Case cases[] = {{0, 50}, {10, 100}, {30, 33}, {1, 1000}, {-5, 50}, {5000, 1}};
    // The interval is 1000 / rate in whole milliseconds: 1000 / 30 gives 33. A rate of 5000 would
    // give 0, so 1 is the least.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rate);
        // Changed after the mesh was built, so the choice must read the rate from the model again.
        preview.Objeto.Sequences[0].Rate = c.Rate;
        preview.AnimationChoice(1);
        for (int k = 1; k <= TScene::ActorCount; ++k) {
            EXPECT_EQ(preview.Scene.Actor(k).FrameInterval, c.Interval);
        }
    }
}

TEST_F(AnimationChoiceTest, SequenceLoopsWithTheClockAndNoneStandsOnTheDefaultFrame) {
    preview.AnimationChoice(2);
    EXPECT_EQ(preview.animseq_selection.Selected, 2);
    ExpectEveryActor(AnimationMode::Loop, 8);
    EXPECT_EQ(preview.Scene.Actor(5).CurrentAnimation(), 1);
    EXPECT_TRUE(preview.Scene.Clock.Enabled);
    // Idle has rate 0 and so 50 ms per frame: one step goes from 8 to 9, the next wraps to 8.
    preview.Scene.Advance(50.0);
    EXPECT_EQ(preview.Scene.Actor(1).CurrentFrame, 9);
    preview.Scene.Advance(50.0);
    EXPECT_EQ(preview.Scene.Actor(1).CurrentFrame, 8);

    preview.AnimationChoice(0);
    EXPECT_EQ(preview.animseq_selection.Selected, 0);
    ExpectEveryActor(AnimationMode::None, 2);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);

    // Entries the list does not have change nothing.
    preview.AnimationChoice(3);
    preview.AnimationChoice(-1);
    EXPECT_EQ(preview.animseq_selection.Selected, 0);
    ExpectEveryActor(AnimationMode::None, 2);
}

TEST_F(AnimationChoiceTest, StoppedHoldsTheClockOffWhileDown) {
    preview.SetAnimationStopped(true);
    // The choice still takes effect during the pause; only the clock waits.
    preview.AnimationChoice(1);
    ExpectEveryActor(AnimationMode::Loop, 3);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
    preview.SetAnimationStopped(false);
    EXPECT_TRUE(preview.Scene.Clock.Enabled);
    preview.SetAnimationStopped(true);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
    // With "None" chosen the clock stays off when the pause ends.
    preview.AnimationChoice(0);
    preview.SetAnimationStopped(false);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
}

TEST_F(AnimationChoiceTest, ShowFrameHoldsAFrameOfTheChosenAnimation) {
    preview.AnimationChoice(1);
    // At 100 ms per frame this is one and a half frames, so there is progress for ShowFrame to
    // clear.
    preview.Scene.Advance(150.0);
    preview.ShowFrame(0);
    EXPECT_FALSE(preview.Scene.Clock.Enabled);
    for (int k = 1; k <= TScene::ActorCount; ++k) {
        EXPECT_EQ(preview.Scene.Actor(k).CurrentFrame, 3);
        EXPECT_EQ(preview.Scene.Actor(k).FrameProgress, 0.0f);
    }
    // The offset wraps: 5 % 4 = 1, and 3 + 1 = 4.
    preview.ShowFrame(5); // Run has 4 frames
    EXPECT_EQ(preview.Scene.Actor(1).CurrentFrame, 4);
    // With "None" the offset counts from the default frame over all frames.
    preview.AnimationChoice(0);
    preview.ShowFrame(3);
    EXPECT_EQ(preview.Scene.Actor(8).CurrentFrame, 5);
    // (2 + 9) % 10 = 1, past the last frame and round to the start.
    preview.ShowFrame(9);
    EXPECT_EQ(preview.Scene.Actor(8).CurrentFrame, 1);
    EXPECT_THROW(preview.ShowFrame(-1), PelliscaError);
}

} // namespace
} // namespace pellisca
