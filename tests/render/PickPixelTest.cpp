// The section picked at a point is the one drawn there: every pixel of a
// drawn scene of overlapping, turned, blended and see-through sections
// agrees with PickActor; the highlight tints its section's pixels only.

#include "PixelTestFixture.h"
#include "render/ScenePick.h"

#include <gtest/gtest.h>
#include <map>

namespace pellisca::test {
namespace {

using PickPixelTest = PixelTest;

const Rgb Magenta{255, 0, 255};

// The actor a drawn colour belongs to; -1 for a colour of none (a blend at
// an edge).
int ActorOfColour(Rgb colour) {
    const std::pair<Rgb, int> known[] = {{Silver, 0}, {Red, 1}, {Blue, 2}, {Green, 3}};
    for (const auto& [each, actor] : known) {
        if (Near(colour, each, 2)) {
            return actor;
        }
    }
    return -1;
}

// True when the pixel and its eight neighbours are drawn alike.
bool InsideOneColour(const Bitmap& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, image.Width() - 1);
            const int ny = std::clamp(y + dy, 0, image.Height() - 1);
            if (PixelAt(image, nx, ny) != PixelAt(image, x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(PickPixelTest, EveryPixelPicksTheSectionDrawnThere) {
    // Section 1 behind, red.
    Textured(1, Solid(Red), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 400, 400));
    // Section 2 nearer, turned and moved, blue with a see-through lower left
    // quarter (key colour magenta), drawn after the others as the preview does.
    Bitmap holed = Image24(8, 8, std::vector<Rgb>(64, Blue));
    for (int y = 4; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::copy(Magenta.begin(), Magenta.end(), holed.Row(y) + x * 3);
        }
    }
    TActor& front = Textured(2, holed, TextureMode::Modulate);
    front.SetMesh(QuadMesh(-300, -300, 300, 300, 1, 0.0f, 300.0f));
    front.Turn = 25.0f;
    front.Pitch = -15.0f;
    front.Position = {-150.0f, 100.0f, 0.0f};
    front.Material.Blending = BlendingMode::Transparency;
    front.Material.Alpha = AlphaSource::KeyColor;
    front.Material.KeyColor = Magenta;
    scene_.MoveChildLast(front);
    // Section 3 in the middle of a blend of two frames 600 units apart.
    TActor& moving = Textured(3, Solid(Green), TextureMode::Replace);
    moving.SetMesh(QuadMesh(-750, 450, -550, 650, 2, 600.0f));
    moving.Mode = AnimationMode::Loop;
    moving.StartFrame = 0;
    moving.EndFrame = 1;
    moving.CurrentFrame = 0;
    moving.FrameProgress = 0.5f;
    scene_.Player.Turn = 10.0f;

    const Bitmap image = Draw();
    std::map<int, int> checked;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const int drawn = ActorOfColour(PixelAt(image, x, y));
            if (drawn < 0 || !InsideOneColour(image, x, y)) {
                continue; // an edge: either answer is fair
            }
            ++checked[drawn];
            ASSERT_EQ(PickActor(scene_, Side, Side, static_cast<float>(x), static_cast<float>(y)),
                      drawn)
                << "pixel " << x << "," << y;
        }
    }
    for (int actor : {0, 1, 2, 3}) {
        EXPECT_GT(checked[actor], 100) << "actor " << actor << " is in the picture";
    }
    // Red seen through the hole of the nearer section.
    bool throughHole = false;
    for (int y = 0; y < Side && !throughHole; ++y) {
        for (int x = 0; x < Side && !throughHole; ++x) {
            throughHole =
                ActorOfColour(PixelAt(image, x, y)) == 1 && x > 30 && x < 70 && y > 70 && y < 110;
        }
    }
    EXPECT_TRUE(throughHole);
    EXPECT_EQ(PickActor(scene_, Side, Side, 2.0f, 2.0f), 0);
    EXPECT_EQ(PickActor(scene_, 0, Side, 80.0f, 80.0f), 0) << "an empty view";
    scene_.Player.Visible = false;
    EXPECT_EQ(PickActor(scene_, Side, Side, 80.0f, 80.0f), 0) << "nothing drawn";
}

TEST_F(PickPixelTest, HighlightTintsItsSectionHalfOrange) {
    const Rgb texel{100, 150, 200};
    Textured(1, Solid(texel), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 0, 400));
    Textured(2, Solid(texel), TextureMode::Replace).SetMesh(QuadMesh(0, -400, 400, 400));
    scene_.Actor(1).Highlighted = true;
    const Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), {178, 139, 100}, 1));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), texel));
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), Silver)) << "the background stays";
}

} // namespace
} // namespace pellisca::test
