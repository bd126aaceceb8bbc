/*
 * Paints on 8-bit images through TextureEditor and checks that pixels change only to entries of
 * the image's own palette. Entry 0 is the see-through colour: normal painting has to pick among
 * the other entries, and only the mask mode writes it. The fixture binds an image and an empty
 * history to an editor, and the tests then set the brush state, send mouse events and read the
 * palette indices back.
 */
#include "editor/TextureEditorPaletted.h"

#include "editor/TextureEditor.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

// A masked texture's palette: entry 0 the see-through magenta, then black,
// dark red, red and white; the rest black.
Bitmap Paletted(int width, int height, std::uint8_t fill) {
    Bitmap image(width, height, 8);
    image.Colors()[0] = {255, 0, 255, 0};
    image.Colors()[1] = {0, 0, 0, 0};
    image.Colors()[2] = {128, 0, 0, 0};
    image.Colors()[3] = {255, 0, 0, 0};
    image.Colors()[4] = {255, 255, 255, 0};
    std::fill(image.Pixels().begin(), image.Pixels().end(), fill);
    return image;
}

TEST(NearestVisibleEntryTest, NeverTheMaskEntry) {
    // With all channels counted alike, magenta is 255 away from red (blue differs) and 255 away
    // from white (green differs), so the lower index 3 wins over 4.
    const Palette palette = Paletted(1, 1, 0).Colors();
    struct Case {
        Rgb Colour;
        int Entry;
    } const cases[] = {
        {{255, 0, 255}, 3}, // the mask's own colour: red is nearest after it
        {{250, 10, 0}, 3},  {{120, 10, 5}, 2}, {{240, 240, 250}, 4},
        {{10, 10, 10}, 1}, // ties go to the lowest index: 1 before the black rest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestVisibleEntry(palette, c.Colour), c.Entry)
            << int(c.Colour.R) << "," << int(c.Colour.G) << "," << int(c.Colour.B);
    }
}

class PalettedEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Index 1 is black, so every pixel starts visible until single ones are set to 0.
        image = Paletted(16, 16, 1);
        image.Row(8)[8] = 0; // a see-through pixel under the stroke
        image.Row(1)[1] = 0; // and one outside it
        editor.SetTarget(&image, &history);
        editor.State.BrushSize = 5;
        editor.State.BrushIntensity = 100;
    }

    // The editor keeps the addresses of the image and the history, so both are declared before it
    // and destroyed after it.
    Bitmap image;
    std::shared_ptr<EditHistory> history;
    TextureEditor editor;
};

TEST_F(PalettedEditorTest, StrokesTakeTheNearestColourOfTheOwnPalette) {
    ASSERT_TRUE(editor.CanPaint());
    const Bitmap before = image;
    editor.State.Colour = {250, 20, 10};
    editor.MouseDown(8, 8);
    const EditorChange up = editor.MouseUp(8, 8);
    ASSERT_TRUE(up.StrokeFinished);
    EXPECT_EQ(image.BitsPerPixel(), 8);
    EXPECT_EQ(image.Colors(), before.Colors()) << "the palette stays";
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The mask is a 24-bit grey image, so one of a pixel's three bytes is enough to tell
            // coverage. It must still hold the stroke after MouseUp.
            const bool covered = editor.StrokeMask().Row(y)[x * 3 + 2] != 0;
            EXPECT_EQ(image.Row(y)[x], covered ? 3 : before.Row(y)[x]) << x << "," << y;
        }
    }
    EXPECT_EQ(image.Row(1)[1], 0) << "the mask outside the stroke stays";

    // Half strength over black: dark red is nearest.
    editor.State.BrushIntensity = 50;
    // Intensity 50 is a weight of 128 / 255, so red over black becomes (128, 0, 0), exactly entry
    // 2. The place lies outside the first stroke and is still black.
    editor.State.Colour = {255, 0, 0};
    editor.MouseDown(2, 12);
    editor.MouseUp(2, 12);
    EXPECT_EQ(image.Row(12)[2], 2);

    EXPECT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, before);
}

TEST_F(PalettedEditorTest, PaintTheMaskWritesEntryZeroAndThePickerReadsThePalette) {
    const Bitmap before = image;
    editor.State.PaintMask = true;
    // A tool other than the brush and a very low intensity show that neither matters while the
    // mask is painted.
    editor.State.Tool = EditorTool::Lighten;
    editor.State.BrushIntensity = 3;
    editor.MouseDown(4, 4);
    editor.MouseUp(12, 4);
    for (int x = 4; x <= 12; ++x) {
        EXPECT_EQ(image.Row(4)[x], 0) << "at " << x;
    }
    // This is the end point with x and y swapped, which the stroke must not reach.
    EXPECT_EQ(image.Row(12)[4], before.Row(12)[4]);

    editor.State.Tool = EditorTool::Picker;
    // Written past the editor, so the picker has to read the current pixel: index 2, which the
    // palette turns into (128, 0, 0).
    image.Row(14)[14] = 2;
    EXPECT_TRUE(editor.MouseDown(14, 14).ColourPicked);
    EXPECT_EQ(editor.State.Colour, (Rgb{128, 0, 0}));
}

} // namespace
} // namespace pellisca
