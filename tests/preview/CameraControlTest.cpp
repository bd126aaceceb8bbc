/*
 * Drives TPreview's camera with simulated mouse input and checks the resulting geometry. The tests
 * compare the offset from target to camera before and after an input: its direction shows an
 * orbit, its length a zoom, and a moved target a pan. Drags are relative, so the last mouse
 * position has to be set before the move that is measured.
 */
#include "fixtures/RecordingPrompt.h"
#include "preview/TPreview.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace pellisca::test {
namespace {

double AngleDegrees(Vec3 a, Vec3 b) {
    // Needs two vectors of non-zero length. Rounding can push the cosine of parallel vectors just
    // past 1, where acos gives NaN, hence the clamp.
    const double cosine = Dot(a, b) / (Length(a) * Length(b));
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

class CameraControlTest : public ::testing::Test {
protected:
    Vec3 Offset() const {
        return preview.Scene.GLCamera.Position - preview.Scene.DummyCubeTarget.Position;
    }
    RecordingPrompt prompt;
    TPreview preview{prompt};
};

TEST_F(CameraControlTest, GesturesOrbitZoomOrPanByTheButtonsHeld) {
    struct Case {
        const char* Name;
        TPreviewButtons Buttons;
        int ToX, ToY;         // from (100, 100)
        double Angle;         // degrees between the camera's old and new offset
        double DistanceRatio; // new distance / old distance
        Vec3 Target;
    };
    TPreviewButtons left, both, right, rightCtrl, leftCtrl, bothCtrl, middle, none;
    left.Left = both.Left = both.Right = right.Right = true;
    rightCtrl.Right = rightCtrl.Ctrl = true;
    leftCtrl.Left = leftCtrl.Ctrl = true;
    bothCtrl.Left = bothCtrl.Right = bothCtrl.Ctrl = true;
    middle.Middle = true;
    // The drag from (100, 100) to (98, -20) is 2 pixels left and 120 up: 1.1 to the power 2 + 1,
    // so the distance grows 1.331 times.
    const double ratio = std::pow(1.1, 2 + 120 / 120.0);
    const std::vector<Case> cases = {
        {"left, 10 pixels to the left", left, 90, 100, 10, 1, {}},
        {"left, 10 pixels up", left, 100, 90, 10, 1, {}},
        {"left and right: dx whole, dy by 120", both, 98, -20, 0, ratio, {}},
        {"right pans x and y", right, 90, 105, 0, -1, {10, 5, 0}},
        {"right with ctrl pans z and y", rightCtrl, 90, 105, 0, -1, {0, 5, 10}},
        {"both with ctrl pans like right", bothCtrl, 90, 105, 0, -1, {0, 5, 10}},
        {"left with ctrl does nothing", leftCtrl, 90, 105, 0, 1, {}},
        {"middle does nothing", middle, 90, 105, 0, 1, {}},
        {"no button does nothing", none, 90, 105, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one preview, so each puts the camera back before its drag.
        preview.Scene.GLCamera.Position = {0.0f, 0.0f, 2000.0f};
        preview.Scene.GLCamera.Up = {0.0f, 1.0f, 0.0f};
        preview.Scene.DummyCubeTarget.Position = {};
        const Vec3 before = Offset();
        const Vec3 position = preview.Scene.GLCamera.Position;
        preview.MouseDown(100, 100);
        preview.MouseMove(c.ToX, c.ToY, c.Buttons);
        EXPECT_EQ(preview.Scene.DummyCubeTarget.Position, c.Target);
        // A negative ratio marks a pan: the target moves and the camera stays, so angle and
        // distance both change and are not checked.
        if (c.DistanceRatio < 0) {
            // A pan leaves the camera where it is and aims it again.
            EXPECT_EQ(preview.Scene.GLCamera.Position, position);
            continue;
        }
        EXPECT_NEAR(AngleDegrees(before, Offset()), c.Angle, 1e-3);
        // A turn keeps the camera's height, a pitch its sideways place.
        if (c.ToX != 100 && c.Angle > 0) {
            EXPECT_NEAR(Offset().Y, 0, 1e-2);
        }
        if (c.ToY != 100 && c.Angle > 0) {
            EXPECT_NEAR(Offset().X, 0, 1e-2);
        }
        EXPECT_NEAR(Length(Offset()) / Length(before), c.DistanceRatio, 1e-5);
    }
}

TEST_F(CameraControlTest, EveryMoveBecomesTheLastPosition) {
    TPreviewButtons left;
    left.Left = true;
    preview.MouseDown(0, 0);
    preview.MouseMove(300, 50, TPreviewButtons{}); // no button: nothing turns
    const Vec3 before = Offset();
    // From the buttonless move to 300 this is 10 pixels, so 10 degrees; from the press at 0 it
    // would be 290.
    preview.MouseMove(290, 50, left);
    EXPECT_NEAR(AngleDegrees(before, Offset()), 10, 1e-3);
    const Vec3 middle = Offset();
    preview.MouseMove(285, 50, left);
    EXPECT_NEAR(AngleDegrees(middle, Offset()), 5, 1e-3);
}

TEST_F(CameraControlTest, WheelForwardDividesTheDistanceBy1_1ANotchAndBackMultiplies) {
    struct Case {
        int Delta;
        double Ratio;
    };
    // The ratio is 1.1 to the power -Delta / 120, so half a notch of 60 divides by the square root
    // of 1.1, 1.048809.
    for (const Case& c : {Case{120, 1 / 1.1}, Case{-120, 1.1}, Case{240, 1 / 1.21},
                          Case{60, 1 / 1.048809}, Case{-60, 1.048809}, Case{0, 1}}) {
        SCOPED_TRACE(c.Delta);
        preview.Scene.GLCamera.Position = {0.0f, 300.0f, 400.0f};
        // With the target at the camera's height the zoom runs level; scaling the position about
        // the origin would change Y.
        preview.Scene.DummyCubeTarget.Position = {0.0f, 300.0f, 0.0f};
        preview.MouseWheel(c.Delta);
        EXPECT_NEAR(
            Length(preview.Scene.GLCamera.Position - preview.Scene.DummyCubeTarget.Position),
            400 * c.Ratio, 1e-3);
        EXPECT_NEAR(preview.Scene.GLCamera.Position.Y, 300, 1e-3);
    }
}

} // namespace
} // namespace pellisca::test
