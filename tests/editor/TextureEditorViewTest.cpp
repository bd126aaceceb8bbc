/*
 * Checks how the texture editor's picture is put together: an optional wire image is stretched
 * over the texture, mixed in by a percentage and enlarged by a whole factor, with palette indices
 * turned into colours. BlendOverlay is tested by itself for its arithmetic, RenderEditorView for
 * the finished view, the rectangle it returns and the redraw of a changed part.
 */
#include "editor/TextureEditorView.h"

#include "fixtures/PixelHelpers.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Filled24;
using test::Pattern24;
using test::PixelAt;

TEST(BlendOverlayTest, TexturePercentDecidesTheMix) {
    const Bitmap texture = Filled24(2, 2, {10, 100, 200});
    const Bitmap wire = Filled24(2, 2, {255, 0, 100});
    // Fractions are cut, not rounded: at 70 the red channel is 10 x 0.7 + 255 x 0.3 = 83.5 and
    // gives 83; at 50 it is 132.5 and gives 132.
    const struct {
        int TexturePercent;
        Rgb Expected;
    } cases[] = {
        {100, {10, 100, 200}}, // only the texture
        {0, {255, 0, 100}},    // only the wire
        {70, {83, 69, 169}},   // 32-bit weights: 100 x 0.7f is just below 70
        {50, {132, 50, 150}},
    };
    for (const auto& c : cases) {
        Bitmap out;
        BlendOverlay(texture, wire, out, c.TexturePercent);
        EXPECT_EQ(PixelAt(out, 1, 1), c.Expected) << c.TexturePercent;
    }
    Bitmap out;
    // BlendOverlay does not stretch: a 3x2 wire over a 2x2 texture throws.
    EXPECT_THROW(BlendOverlay(texture, Filled24(3, 2, {}), out, 50), PelliscaError);
}

TEST(RenderEditorViewTest, OverlayAtZeroAndHundred) {
    const Bitmap texture = Pattern24(8, 8);
    const Bitmap wire = Pattern24(8, 8, 7);
    Bitmap view;
    // The second setting is the wire's share, the reverse of BlendOverlay's TexturePercent. The
    // empty rectangle asks for the whole view.
    RenderEditorView(texture, &wire, {1, 0}, {}, view);
    EXPECT_EQ(view, texture);
    RenderEditorView(texture, &wire, {1, 100}, {}, view);
    EXPECT_EQ(view, wire);
    RenderEditorView(texture, nullptr, {1, 100}, {}, view);
    EXPECT_EQ(view, texture) << "no wire template: the texture alone";
}

TEST(RenderEditorViewTest, WireIsStretchedByPointSampling) {
    Bitmap wire = Filled24(2, 2, {0, 0, 0});
    // Pixels are three bytes with red first, so byte 3 starts the second pixel. Stretched to 4x4,
    // that pixel covers x 2 to 3 and y 0 to 1.
    wire.Row(0)[3] = 255; // top right pixel red
    Bitmap view;
    RenderEditorView(Filled24(4, 4, {9, 9, 9}), &wire, {1, 100}, {}, view);
    EXPECT_EQ(PixelAt(view, 2, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(view, 3, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(view, 1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(view, 2, 2), (Rgb{0, 0, 0}));
}

TEST(RenderEditorViewTest, ZoomReplicatesPixels) {
    const Bitmap texture = Pattern24(5, 3);
    for (const int zoom : {2, 4}) {
        Bitmap view;
        EXPECT_EQ(RenderEditorView(texture, nullptr, {zoom, 0}, {}, view),
                  (PixelRect{0, 0, 5 * zoom, 3 * zoom}));
        ASSERT_EQ(view.Width(), 5 * zoom);
        ASSERT_EQ(view.Height(), 3 * zoom);
        for (int y = 0; y < view.Height(); ++y) {
            for (int x = 0; x < view.Width(); ++x) {
                ASSERT_EQ(PixelAt(view, x, y), PixelAt(texture, x / zoom, y / zoom))
                    << zoom << "X at " << x << "," << y;
            }
        }
    }
    Bitmap view;
    // A factor of 3 is refused, not brought to 2 or 4.
    EXPECT_THROW(RenderEditorView(texture, nullptr, {3, 0}, {}, view), PelliscaError);
}

TEST(RenderEditorViewTest, PartialRedrawMatchesAFullOne) {
    Bitmap texture = Pattern24(16, 16);
    const Bitmap wire = Pattern24(4, 4, 3);
    const EditorViewSettings settings{2, 40};
    Bitmap view;
    RenderEditorView(texture, &wire, settings, {}, view);
    for (int y = 4; y < 9; ++y) {
        for (int x = 3; x < 7; ++x) {
            texture.Row(y)[x * 3] = 255;
        }
    }
    // The rectangle is x, y, width and height in texture pixels and must cover what the loops
    // changed: columns 3 to 6, rows 4 to 8. The returned one is in view pixels, so doubled here.
    // The view still holds the first drawing, which the comparison with a full one relies on.
    EXPECT_EQ(RenderEditorView(texture, &wire, settings, {3, 4, 4, 5}, view),
              (PixelRect{6, 8, 8, 10}));
    Bitmap full;
    RenderEditorView(texture, &wire, settings, {}, full);
    EXPECT_EQ(view, full);
}

TEST(RenderEditorViewTest, PalettedTexturesAreShownInTheirColours) {
    Bitmap paletted(2, 1, 8);
    paletted.Colors()[0] = {255, 0, 255, 0};
    paletted.Colors()[1] = {1, 2, 3, 0};
    // Pixel 0 stays at index 0, so both palette entries are used.
    paletted.Row(0)[1] = 1;
    Bitmap view;
    RenderEditorView(paletted, nullptr, {1, 0}, {}, view);
    EXPECT_EQ(PixelAt(view, 0, 0), (Rgb{255, 0, 255}));
    EXPECT_EQ(PixelAt(view, 1, 0), (Rgb{1, 2, 3}));
}

} // namespace
} // namespace pellisca
