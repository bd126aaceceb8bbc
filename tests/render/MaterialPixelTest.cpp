/*
 * Draws one quad under varying material and scene settings and compares single pixels with
 * expected colours. Each test sets up actor 1, calls Draw and reads the bitmap through PixelAt.
 * The quad spans -400 to 400 both ways, which lands at about pixels 40 to 120, so all sample
 * points are chosen against those edges.
 */
#include "PixelTestFixture.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using MaterialPixelTest = PixelTest;

// Samples sit one or two pixels either side of the edges: 41 and 118 must be filled, 38 and 121
// must be background, so even a small shift or scale error in the projection fails.
TEST_F(MaterialPixelTest, SectionColourWhereItsTrianglesAreAndBackgroundElsewhere) {
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    const Bitmap image = Draw();
    ASSERT_EQ(image.Width(), Side);
    ASSERT_EQ(image.Height(), Side);
    ASSERT_EQ(image.BitsPerPixel(), 24);
    for (const auto& [x, y] : {std::pair{80, 80}, {41, 41}, {118, 118}, {41, 118}}) {
        EXPECT_TRUE(Near(PixelAt(image, x, y), FillGrey)) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{38, 80}, {80, 121}, {5, 5}, {150, 150}}) {
        EXPECT_TRUE(Near(PixelAt(image, x, y), Silver)) << x << "," << y;
    }
}

// Every depth gives the same upright picture: the image's top row at the
// top of the quad (v up), colours exact in Replace mode.
TEST_F(MaterialPixelTest, TextureIsUprightForEveryDepth) {
    for (const int bits : {8, 24, 32}) {
        SCOPED_TRACE(bits);
        Textured(1, Quadrants(bits), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 400, 400));
        const Bitmap image = Draw();
        // Each sample lies well inside one quadrant. An upside-down image would put Blue at (45,
        // 45), a mirrored one Green.
        EXPECT_TRUE(Near(PixelAt(image, 45, 45), Red));
        EXPECT_TRUE(Near(PixelAt(image, 114, 45), Green));
        EXPECT_TRUE(Near(PixelAt(image, 45, 114), Blue));
        EXPECT_TRUE(Near(PixelAt(image, 114, 114), Yellow));
    }
}

// The light sits at the camera: 0.4 + 0.6 |cos| of the angle to the view,
// from either side; Replace is never lit.
TEST_F(MaterialPixelTest, TextureModesAndHeadlight) {
    struct Case {
        const char* Name;
        bool Texture;
        TextureMode Mode;
        Bitmap Image;
        float Turn;
        bool Lighting;
        Rgb Expected;
    };
    const Rgb texel{100, 150, 200};
    // At 60 degrees the light factor is 0.4 + 0.6 * 0.5 = 0.7, so white 255 becomes 178.5,
    // expected as 179. In Decal the texel's alpha decides: 255 shows the texel, 0 the grey
    // beneath.
    const Case cases[] = {
        {"untextured square", false, TextureMode::Decal, {}, 0, true, FillGrey},
        {"untextured from behind", false, TextureMode::Decal, {}, 180, true, FillGrey},
        {"untextured at 60 degrees", false, TextureMode::Decal, {}, 60, true, {143, 143, 143}},
        {"untextured at 60 unlit", false, TextureMode::Decal, {}, 60, false, FillGrey},
        {"modulate", true, TextureMode::Modulate, Solid(texel), 0, false, texel},
        {"modulate at 60",
         true,
         TextureMode::Modulate,
         Solid({255, 255, 255}),
         60,
         true,
         {179, 179, 179}},
        {"replace at 60", true, TextureMode::Replace, Solid(texel), 60, true, texel},
        {"decal opaque texel", true, TextureMode::Decal, Solid(texel, 255), 0, false, texel},
        {"decal clear texel", true, TextureMode::Decal, Solid(texel, 0), 0, false, FillGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same actor serves all cases, so each setting is written every time; one left out
        // would carry over, such as the 60 degree turn.
        TActor& actor = scene_.Actor(1);
        actor.SetMesh(QuadMesh(-400, -400, 400, 400));
        actor.Material.TextureEnabled = c.Texture;
        actor.Material.Texture.Assign(c.Image);
        actor.Material.Mode = c.Mode;
        actor.Turn = c.Turn;
        scene_.Lighting = c.Lighting;
        EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), c.Expected, 1));
    }
}

TEST_F(MaterialPixelTest, KeyColourTexelsShowTheBackground) {
    const Rgb key{255, 0, 255}, kept{10, 200, 30};
    // Two texels across: the key colour covers the left half of the quad, the kept colour the
    // right.
    TActor& actor = Textured(1, Image24(2, 1, {key, kept}), TextureMode::Modulate);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    actor.Material.Blending = BlendingMode::Transparency;
    actor.Material.Alpha = AlphaSource::KeyColor;
    actor.Material.KeyColor = {255, 0, 255};
    const Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 45, 80), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 114, 80), kept));
}

TEST_F(MaterialPixelTest, FixedAlphaBlendsAtHalfOverTheBackground) {
    TActor& actor = Textured(1, Solid(Red), TextureMode::Replace);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    actor.Material.Blending = BlendingMode::Transparency;
    actor.Material.Alpha = AlphaSource::Fixed;
    // Over Silver's 192 this gives 128 + 95.6 = 223.6 in red and 95.6 in green and blue.
    actor.Material.FixedAlpha = 128;
    // 255 * 128/255 + 192 * 127/255 and 192 * 127/255.
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), {224, 96, 96}, 2));
}

TEST_F(MaterialPixelTest, WireframeDrawsEdgesAndLeavesTheInside) {
    TActor& actor = scene_.Actor(1);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    actor.Material.Polygon = PolygonMode::Lines;
    const Bitmap image = Draw();
    // Lowest red value along part of a row. Searching seven pixels allows for where a line is
    // rasterised; a span of bare Silver stays at 192 and fails the limit of 170.
    auto darkest = [&image](int x0, int x1, int y) {
        int least = 255;
        for (int x = x0; x <= x1; ++x) {
            least = std::min<int>(least, PixelAt(image, x, y)[0]);
        }
        return least;
    };
    EXPECT_LT(darkest(37, 43, 70), 170) << "left edge";
    EXPECT_LT(darkest(116, 122, 70), 170) << "right edge";
    EXPECT_LT(darkest(77, 83, 80), 170) << "diagonal";
    // The diagonal runs from bottom left to top right, where x + y is about 160. These points sum
    // to 130 and 200, so there is one in each triangle, clear of the lines.
    EXPECT_TRUE(Near(PixelAt(image, 60, 70), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 100, 100), Silver));
}

TEST_F(MaterialPixelTest, BothFacesDrawnUnlessCullingIsAsked) {
    TActor& actor = scene_.Actor(1);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    actor.Turn = 180.0f;
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), FillGrey));
    scene_.FaceCulling = true;
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), Silver));
}

} // namespace
} // namespace pellisca::test
