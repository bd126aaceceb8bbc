/*
 * Checks how TPreview::KeyPress turns single characters into changes of the player node and of the
 * pivot axes, and how CaptionTexts prints the result. The tests set or reset the transform in
 * preview.Scene, press keys and compare the node directly, so nothing has to be drawn. Lower case
 * steps down and upper case up, by a step that the increment 0, 1 or 2 selects.
 */
#include "fixtures/RecordingPrompt.h"
#include "preview/TPreview.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// The defaults are the untouched transform: origin, scale 1, no angles. A case therefore names
// only what its key changes.
struct Placement {
    Vec3 Position;
    Vec3 Scale{1.0f, 1.0f, 1.0f};
    float Pitch = 0, Roll = 0, Turn = 0;
};

Placement Of(const TSceneNode& node) {
    return {node.Position, node.Scale, node.Pitch, node.Roll, node.Turn};
}

// Compares with a tolerance of a few float steps, since results such as 1 - 0.01 need not equal
// the literal 0.99f bit for bit.
void ExpectPlacement(const Placement& actual, const Placement& expected) {
    EXPECT_FLOAT_EQ(actual.Position.X, expected.Position.X);
    EXPECT_FLOAT_EQ(actual.Position.Y, expected.Position.Y);
    EXPECT_FLOAT_EQ(actual.Position.Z, expected.Position.Z);
    EXPECT_FLOAT_EQ(actual.Scale.X, expected.Scale.X);
    EXPECT_FLOAT_EQ(actual.Scale.Y, expected.Scale.Y);
    EXPECT_FLOAT_EQ(actual.Scale.Z, expected.Scale.Z);
    EXPECT_FLOAT_EQ(actual.Pitch, expected.Pitch);
    EXPECT_FLOAT_EQ(actual.Roll, expected.Roll);
    EXPECT_FLOAT_EQ(actual.Turn, expected.Turn);
}

class KeysPositionTest : public ::testing::Test {
protected:
    RecordingPrompt prompt;
    TPreview preview{prompt};
};

TEST_F(KeysPositionTest, EachKeyMovesTurnsOrScalesByTheIncrementsStep) {
    struct Case {
        char Key;
        int Increment;
        Placement Expected;
    };
    const auto at = [](Vec3 p) { return Placement{p}; };
    const auto angles = [](float pitch, float roll, float turn) {
        return Placement{{}, {1, 1, 1}, pitch, roll, turn};
    };
    const auto scaled = [](float s) { return Placement{{}, {s, s, s}}; };
    // Increments 0, 1 and 2 mean 0.5, 5 and 20 for positions, 1, 22.5 and 90 for angles, and 0.01,
    // 0.1 and 1 for the scale. Keys without a meaning, like q and 1, change nothing but still
    // count as consumed.
    const std::vector<Case> cases = {
        {'x', 0, at({-0.5f, 0, 0})},
        {'X', 1, at({5, 0, 0})},
        {'y', 2, at({0, -20, 0})},
        {'Y', 0, at({0, 0.5f, 0})},
        {'z', 1, at({0, 0, -5})},
        {'Z', 2, at({0, 0, 20})},
        {'p', 0, angles(-1, 0, 0)},
        {'P', 1, angles(22.5f, 0, 0)},
        {'r', 2, angles(0, -90, 0)},
        {'R', 0, angles(0, 1, 0)},
        {'t', 1, angles(0, 0, -22.5f)},
        {'T', 2, angles(0, 0, 90)},
        {'s', 0, scaled(0.99f)},
        {'s', 1, scaled(0.9f)},
        {'s', 2, scaled(1)}, // 1 - 1 is not above 0
        {'S', 0, scaled(1.01f)},
        {'S', 1, scaled(1.1f)},
        {'S', 2, scaled(2)},
        {'q', 2, Placement{}},
        {'1', 0, Placement{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.Key) + " increment " + std::to_string(c.Increment));
        // Each case starts from the untouched transform, otherwise the steps would add up.
        preview.Scene.Player.ResetTransform();
        EXPECT_TRUE(preview.KeyPress(c.Key, true, c.Increment));
        ExpectPlacement(Of(preview.Scene.Player), c.Expected);
    }
}

TEST_F(KeysPositionTest, WithoutAllowKeysNothingIsConsumedOrChanged) {
    for (char key : {'x', 'S', 'a', 'q'}) {
        EXPECT_FALSE(preview.KeyPress(key, false, 2));
    }
    ExpectPlacement(Of(preview.Scene.Player), Placement{});
    EXPECT_FALSE(preview.Scene.DummyCubeVisible.Visible);
    EXPECT_FALSE(preview.Scene.DummyCubeVisible.ShowAxes);
}

TEST_F(KeysPositionTest, SmallScaleStepsUpAndBackAndNeverReachesZero) {
    TSceneNode& player = preview.Scene.Player;
    player.Scale = {1.7f, 0.3f, 2.0f};
    preview.KeyPress('S', true, 0);
    preview.KeyPress('s', true, 0);
    // Compared exactly, unlike the table above: a step up and back must restore the very same
    // floats, with no rounding residue left in 1.7 or 0.3.
    EXPECT_EQ(player.Scale, (Vec3{1.7f, 0.3f, 2.0f}));

    // Only x would reach 0 (0.01 - 0.01), yet the whole step is refused: y and z stay at 1 and do
    // not go to 0.99.
    player.Scale = {0.01f, 1.0f, 1.0f};
    preview.KeyPress('s', true, 0);
    EXPECT_EQ(player.Scale, (Vec3{0.01f, 1.0f, 1.0f}));
}

TEST_F(KeysPositionTest, AShowsAndHidesThePivotWithItsAxes) {
    const TDummyCube& axes = preview.Scene.DummyCubeVisible;
    for (char key : {'a', 'A'}) {
        preview.KeyPress(key, true, 0);
        const bool shown = key == 'a';
        EXPECT_EQ(axes.Visible, shown);
        EXPECT_EQ(axes.ShowCube, shown);
        EXPECT_EQ(axes.ShowAxes, shown);
    }
}

TEST_F(KeysPositionTest, CaptionTextsShowScalePositionAndRotation) {
    TSceneNode& player = preview.Scene.Player;
    // The values sit on rounding edges. Exact halves go to the even digit, so 0.125 prints as
    // 0.12, -12.25 as -12.2 and 22.5 as 22, while 359.6 becomes 360 and is not wrapped to 0.
    player.Scale = {1.0f, 0.125f, 2.5f};
    player.Position = {-12.25f, 0.04f, 300.0f};
    player.Pitch = 22.5f;
    player.Roll = -90.0f;
    player.Turn = 359.6f;
    const auto texts = preview.CaptionTexts();
    EXPECT_EQ(texts[0], "Scale=(1.00 0.12 2.50)");
    EXPECT_EQ(texts[1], "Position=(-12.2 0.0 300.0)");
    EXPECT_EQ(texts[2], "Rotation=(22 -90 360)");
}

} // namespace
} // namespace pellisca::test
