/*
 * Tests the scene's data without drawing: matrices, actor animation, the orbiting camera, the draw
 * order of children and the revision numbers of images and meshes. Scenes and actors are built in
 * code with default values, changed through their own methods and compared with numbers worked out
 * by hand. No OpenGL context is needed, so these tests do not skip.
 */
#include "RenderTestKit.h"
#include "fixtures/MatrixPoint.h"
#include "render/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace pellisca::test {
namespace {

// Compares by the length of the difference, so the tolerance covers the three axes together. A
// failure prints both points.
testing::AssertionResult Close(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    if (Length(actual - expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.X << ", " << actual.Y << ", " << actual.Z << ") is not (" << expected.X
           << ", " << expected.Y << ", " << expected.Z << ")";
}

// The angle has no sign and lies between 0 and 180. Rounding can push the dot product of two unit
// vectors just past 1, where acos gives NaN, hence the clamp.
float DegreesBetween(Vec3 a, Vec3 b) {
    const float c = Dot(Normalise(a), Normalise(b));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

TEST(SceneMathTest, RotationsAreRightHandedAndComposeInOrder) {
    EXPECT_TRUE(Close(RotateAbout({1, 0, 0}, {0, 0, 1}, 90), {0, 1, 0}));
    EXPECT_TRUE(Close(TransformPoint(Mat4::RotateZ(90), {1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(Close(TransformPoint(Mat4::RotateX(90), {0, 1, 0}), {0, 0, 1}));
    EXPECT_TRUE(Close(TransformPoint(Mat4::RotateY(90), {0, 0, 1}), {1, 0, 0}));
    // The rightmost factor acts first: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and
    // moved to (5, 8, 7).
    const Mat4 m = Mat4::Translate({5, 6, 7}) * Mat4::RotateZ(90) * Mat4::Scale({2, 2, 2});
    EXPECT_TRUE(Close(TransformPoint(m, {1, 0, 0}), {5, 8, 7}));
    // Bottom is 50 and top is 0, so y runs downwards as in window coordinates and the corner (100,
    // 0) lands at the top right, (1, 1).
    EXPECT_TRUE(Close(TransformPoint(Mat4::Ortho(0, 100, 50, 0, -1, 1), {100, 0, 0}), {1, 1, 0}));
}

TEST(SceneMathTest, NodeMatrixScalesRollsPitchesTurnsThenMoves) {
    TSceneNode node("n");
    node.Position = {10, 0, 0};
    node.Scale = {2, 3, 4};
    node.Turn = 90;
    // Scaling gives (2, 0, 0), a turn of 90 degrees about y takes that to (0, 0, -2), and the move
    // comes last, so it is neither scaled nor turned.
    EXPECT_TRUE(Close(TransformPoint(node.LocalMatrix(), {1, 0, 0}), {10, 0, -2}));
    node.Turn = 0;
    node.Pitch = 90;
    // Here y is scaled by 3 and the pitch about x carries it to +z, giving (0, 0, 3) before the
    // move.
    EXPECT_TRUE(Close(TransformPoint(node.LocalMatrix(), {0, 1, 0}), {10, 0, 3}));
    node.ResetTransform();
    EXPECT_TRUE(Close(TransformPoint(node.LocalMatrix(), {1, 2, 3}), {1, 2, 3}));
}

TEST(ActorAnimationTest, LoopsAdvanceByTheFrameIntervalAndWrap) {
    TActor actor("a");
    actor.Animations = {{"idle", 0, 1}, {"run", 2, 4}};
    actor.Mode = AnimationMode::Loop;
    actor.FrameInterval = 100;
    actor.SwitchToAnimation(1);
    EXPECT_EQ(actor.CurrentAnimation(), 1);
    EXPECT_EQ(actor.StartFrame, 2);
    EXPECT_EQ(actor.EndFrame, 4);
    EXPECT_EQ(actor.CurrentFrame, 2);
    EXPECT_EQ(actor.NextFrame(), 3);

    for (int i = 0; i < 10; ++i) {
        actor.Advance(25.0); // 250 ms in small steps
    }
    // 250 ms at 100 ms a frame is two and a half frames: from 2 to 4 with half a frame of
    // progress. The small steps must add up, as no single one reaches a whole frame.
    EXPECT_EQ(actor.CurrentFrame, 4);
    EXPECT_FLOAT_EQ(actor.FrameProgress, 0.5f);
    // Frame 4 is the end of the range, so it blends towards the start frame 2 and not towards 5.
    EXPECT_EQ(actor.NextFrame(), 2);
    actor.Advance(100.0);
    EXPECT_EQ(actor.CurrentFrame, 2);
    EXPECT_FLOAT_EQ(actor.FrameProgress, 0.5f);
    actor.Advance(1000.0); // ten frames: three whole loops and one frame on
    EXPECT_EQ(actor.CurrentFrame, 3);

    actor.SwitchToAnimation(5); // out of range: ignored
    actor.SwitchToAnimation(-1);
    EXPECT_EQ(actor.CurrentAnimation(), 1);
    EXPECT_EQ(actor.EndFrame, 4);
}

TEST(ActorAnimationTest, StillActorsAndAStoppedClockStay) {
    TActor actor("a");
    actor.StartFrame = 0;
    actor.EndFrame = 9;
    actor.CurrentFrame = 3;
    // The mode is left at its default, in which time changes neither the frame nor the progress,
    // even with a range of ten frames set.
    actor.Advance(5000.0);
    EXPECT_EQ(actor.CurrentFrame, 3);
    EXPECT_EQ(actor.NextFrame(), 3);
    EXPECT_EQ(actor.FrameProgress, 0.0f);

    TScene scene;
    scene.Actor(2).Mode = AnimationMode::Loop;
    scene.Actor(2).EndFrame = 5;
    // The scene's clock starts disabled, so a looping actor stays put until the clock is enabled.
    scene.Advance(250.0);
    EXPECT_EQ(scene.Actor(2).CurrentFrame, 0);
    scene.Clock.Enabled = true;
    scene.Advance(250.0);
    EXPECT_EQ(scene.Actor(2).CurrentFrame, 2);
}

TEST(CameraTest, DistanceRatioMovesAlongTheLineToTheTarget) {
    TScene scene;
    scene.DummyCubeTarget.Position = {100, 50, 0};
    scene.GLCamera.Position = {100, 50, 2000};
    // The offset from the target is multiplied by the ratio: 2000 units times 1.1 is 2200, with
    // the direction kept.
    scene.GLCamera.AdjustDistanceToTarget(1.1f);
    EXPECT_NEAR(Length(scene.GLCamera.Position - scene.DummyCubeTarget.Position), 2200.0f, 0.01f);
    EXPECT_TRUE(Close(scene.GLCamera.Position, {100, 50, 2200}, 0.01f));
}

TEST(CameraTest, OrbitOfTenDegreesKeepsTheDistanceAndTurnsTheView) {
    struct Case {
        float Pitch;
        float Turn;
    };
    for (const Case c : {Case{0, 10}, Case{10, 0}, Case{-10, 0}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.Pitch << " turn " << c.Turn);
        TScene scene;
        scene.DummyCubeTarget.Position = {30, -20, 10};
        TCamera& camera = scene.GLCamera;
        camera.Position = {30, 300, 1500};
        // The position was set by hand, so the camera is aimed at the target again before the
        // orbit starts.
        camera.ReAim();
        const float distance = Length(camera.Position - camera.Target().Position);
        const Vec3 forward = scene.DummyCubeTarget.Position - camera.Position;
        // The camera stands about 12 degrees above the target. Turning about the world's y axis
        // would swing the line of sight by only about 9.8 degrees, so the full 10 expected below
        // needs an axis at right angles to that line.
        camera.MoveAroundTarget(c.Pitch, c.Turn);
        EXPECT_NEAR(Length(camera.Position - camera.Target().Position), distance, 0.05f);
        EXPECT_NEAR(DegreesBetween(forward, scene.DummyCubeTarget.Position - camera.Position),
                    10.0f, 0.01f);
        // Up must stay perpendicular to the line of sight after the move.
        EXPECT_NEAR(
            Dot(Normalise(camera.Up), Normalise(scene.DummyCubeTarget.Position - camera.Position)),
            0.0f, 1e-4f);
    }
}

TEST(CameraTest, ViewAndProjectionPutTheTargetInTheMiddle) {
    TScene scene;
    const Mat4 view = scene.GLCamera.ViewMatrix();
    EXPECT_TRUE(Close(TransformPoint(view, {0, 0, 0}), {0, 0, -2000}));
    // 480 pixels at the focal length of 600: at 2000 units the view is 1600 high.
    const Mat4 clip = scene.GLCamera.ProjectionMatrix(640, 480) * view;
    const Vec3 top = TransformPoint(clip, {0, 800, 0});
    EXPECT_NEAR(top.Y, 1.0f, 1e-4f);
    // The view is 640 * 2000 / 600, about 2133 units wide, so x = 800 lies at 800 / 1066.7 = 0.75
    // of the half width.
    EXPECT_NEAR(TransformPoint(clip, {800, 0, 0}).X, 0.75f, 1e-4f);
}

TEST(DrawOrderTest, ChildrenMoveToTheEnd) {
    TScene scene;
    EXPECT_EQ(scene.IndexOfChild(scene.Actor(1)), 0);
    scene.MoveChildLast(scene.Actor(3));
    // Actors 1 to 8 start at indices 0 to 7. Taking out actor 3 moves those behind it down by one:
    // actor 4 from 3 to 2, actor 8 from 7 to 6.
    EXPECT_EQ(scene.IndexOfChild(scene.Actor(3)), 7);
    EXPECT_EQ(scene.IndexOfChild(scene.Actor(4)), 2);
    EXPECT_EQ(scene.IndexOfChild(scene.Actor(8)), 6);
    scene.MoveChildLast(scene.Actor(3)); // already last
    EXPECT_EQ(scene.IndexOfChild(scene.Actor(3)), 7);
    EXPECT_EQ(scene.IndexOfChild(scene.Actor(8)), 6);
    const TActor stranger("Other");
    EXPECT_EQ(scene.IndexOfChild(stranger), -1);
    // A node that is not a child is ignored and not added, so the count stays at eight.
    scene.MoveChildLast(stranger);
    EXPECT_EQ(scene.Children().size(), 8u);
}

TEST(SceneImageTest, RevisionGrowsOnlyWhenThePixelsChange) {
    TSceneImage image;
    EXPECT_EQ(image.Revision(), 0u);
    image.Clear();
    EXPECT_EQ(image.Revision(), 0u);
    const Bitmap red = Image24(1, 1, {Rgb{255, 0, 0}});
    image.Assign(red);
    const std::uint64_t first = image.Revision();
    EXPECT_GT(first, 0u);
    // A separate bitmap with equal pixels keeps the revision: the contents are compared, not the
    // object.
    image.Assign(Bitmap(red));
    EXPECT_EQ(image.Revision(), first);
    image.Assign(Image24(1, 1, {Rgb{255, 0, 1}}));
    EXPECT_GT(image.Revision(), first);
    const std::uint64_t second = image.Revision();
    image.Clear();
    // Clearing an image that held pixels counts as a change, unlike clearing the empty one above.
    EXPECT_GT(image.Revision(), second);
    EXPECT_TRUE(image.Empty());
}

// A renderer that draws two scenes must never take one's image or mesh for
// the other's.
TEST(SceneImageTest, NoTwoImagesOrMeshesShareARevision) {
    TSceneImage a, b;
    a.Assign(Image24(1, 1, {Rgb{1, 2, 3}}));
    b.Assign(Image24(1, 1, {Rgb{4, 5, 6}}));
    // Both images have had one assignment, so a count kept per image would give them the same
    // number.
    EXPECT_NE(a.Revision(), b.Revision());
    TScene one, two;
    one.Actor(1).SetMesh(QuadMesh(0, 0, 1, 1));
    two.Actor(1).SetMesh(QuadMesh(0, 0, 2, 2));
    EXPECT_NE(one.Actor(1).MeshRevision(), two.Actor(1).MeshRevision());
}

} // namespace
} // namespace pellisca::test
