/*
 * Tests the texture editor from its smallest parts up to whole strokes. First come the free
 * functions: brush strength, the shape of one dab in a mask, and the step from view to texture
 * coordinates. Then mouse events drive an editor that has been given an image and a history by
 * address: a press opens a stroke, moves extend it, and a release closes it as one undo step.
 * Since the editor works on the image in place, the tests compare that image directly, also after
 * undo, revert, picking a colour or replacing it from outside.
 */
#include "editor/TextureEditor.h"

#include "fixtures/ParamNames.h"
#include "fixtures/PixelHelpers.h"
#include "fixtures/TempDir.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

// Which pixels of an image a dab covered ('#'), top row first.
std::vector<std::string> CoverageOf(const Bitmap& mask) {
    // One string per row makes a failed shape comparison readable. Any non-zero grey counts as
    // covered, and since a dab is grey, one byte of the three is enough.
    std::vector<std::string> rows;
    for (int y = 0; y < mask.Height(); ++y) {
        std::string row;
        for (int x = 0; x < mask.Width(); ++x) {
            row += mask.Row(y)[x * 3 + 2] != 0 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(BrushGreyTest, IntensityTimesTwoPointFiveFiveRoundedHalfToEven) {
    // The halves decide here: 30 gives 76.5 and goes down to 76, 50 gives 127.5 and goes up to
    // 128, 70 gives 178.5 and goes down to 178. Plain rounding up would miss the first and the
    // last.
    const std::pair<int, int> cases[] = {{1, 3},    {2, 5},    {10, 26},  {30, 76},
                                         {50, 128}, {70, 178}, {99, 252}, {100, 255}};
    for (const auto& [intensity, grey] : cases) {
        EXPECT_EQ(BrushGrey(intensity), grey) << "intensity " << intensity;
    }
}

TEST(StampBrushTest, SmallSizesAreSquaresFromTheTopLeft) {
    Bitmap mask(5, 5, 24);
    // After the position come the intensity and then the size. The result is the painted rectangle
    // as x, y, width and height.
    EXPECT_EQ(StampBrush(mask, 1, 1, 100, 1), (PixelRect{1, 1, 1, 1}));
    EXPECT_EQ(CoverageOf(mask),
              (std::vector<std::string>{".....", ".#...", ".....", ".....", "....."}));
    EXPECT_EQ(PixelAt(mask, 1, 1), (Rgb{255, 255, 255}));

    Bitmap square(5, 5, 24);
    // The position is the top left pixel of the square, not its middle: size 2 at (2, 2) covers
    // columns and rows 2 and 3.
    StampBrush(square, 2, 2, 50, 2);
    EXPECT_EQ(CoverageOf(square),
              (std::vector<std::string>{".....", ".....", "..##.", "..##.", "....."}));
    EXPECT_EQ(PixelAt(square, 3, 3), (Rgb{128, 128, 128}));
}

TEST(StampBrushTest, EllipseFillsItsBoxAroundThePosition) {
    // Size 3 at (2, 2): the box runs from round(0.5) = 0 to round(3.5) = 4.
    Bitmap mask(6, 6, 24);
    // The size-3 box is four pixels wide because its two halves round to even in opposite
    // directions, 0.5 down and 3.5 up.
    EXPECT_EQ(StampBrush(mask, 2, 2, 50, 3), (PixelRect{0, 0, 4, 4}));
    EXPECT_EQ(CoverageOf(mask), (std::vector<std::string>{".##...", "####..", "####..", ".##...",
                                                          "......", "......"}));
    // Size 15 at (20, 20): box 12..28, a disc of radius 8.
    EXPECT_EQ(BrushBox(20, 20, 15), (PixelRect{12, 12, 16, 16}));
    Bitmap big(40, 40, 24);
    StampBrush(big, 20, 20, 50, 15);
    // The substring starts at column 10, so two dots and sixteen marks mean columns 12 to 27, the
    // full width of the box.
    EXPECT_EQ(CoverageOf(big)[20].substr(10, 20), "..################..");
    // In the top row pixel centres lie 7.5 above the middle, where a radius of 8 leaves about 2.8
    // to each side: columns 17 to 22.
    EXPECT_EQ(CoverageOf(big)[12].substr(10, 20), ".......######.......");
}

TEST(StampBrushTest, DabsAtTheBorderAreClipped) {
    Bitmap mask(8, 8, 24);
    // Size 9 at the corner would end at round(4.5) = 4, and what lies left of and above 0 is cut
    // off. The returned rectangle is the clipped one.
    EXPECT_EQ(StampBrush(mask, 0, 0, 100, 9), (PixelRect{0, 0, 4, 4}));
    // A dab wholly outside the image is allowed and reports an empty rectangle.
    EXPECT_TRUE(StampBrush(mask, -40, 3, 100, 9).Empty());
    EXPECT_EQ(PixelAt(mask, 0, 0), (Rgb{255, 255, 255}));
}

TEST(ViewToTextureTest, DividesByTheZoomRoundingDown) {
    EXPECT_EQ(ViewToTexture(41, 4), 10);
    EXPECT_EQ(ViewToTexture(9, 4), 2);
    EXPECT_EQ(ViewToTexture(7, 2), 3);
    EXPECT_EQ(ViewToTexture(7, 1), 7);
    // Integer division would turn -1 / 4 into 0 and make a position just left of the image hit
    // column 0; rounding down keeps it outside.
    EXPECT_EQ(ViewToTexture(-1, 4), -1);
}

// One stroke of a size-3 dab at intensity 50 (weight 128 / 255) on a 6 x 6
// image of one colour: covered pixels get the tool's result, the others stay.
struct ToolCase {
    // Base fills the image, Colour is the editor's current colour, and Covered is what a pixel
    // under the dab must become.
    const char* Name;
    EditorTool Tool;
    Rgb Base;
    Rgb Colour;
    Rgb Covered;
};

// Mixed channels are cut to whole numbers: 100 + 155 * 128 / 255 = 177.8 becomes 177. Tint mixes
// toward (0, 0, 200), the blue hue at the base's brightness. Lighten stops at 255, as 200 + 128
// would pass it. Lighten is given black and darken white, so a tool that wrongly mixed in the
// colour would show.
const ToolCase ToolCases[] = {
    {"brush mixes toward the colour",
     EditorTool::Brush,
     {100, 50, 200},
     {255, 0, 0},
     {177, 24, 99}},
    {"tint takes the colour's hue", EditorTool::Tint, {200, 100, 0}, {0, 0, 255}, {99, 49, 100}},
    {"lighten adds 255 w", EditorTool::Lighten, {100, 50, 200}, {0, 0, 0}, {228, 178, 255}},
    {"darken subtracts 255 w", EditorTool::Darken, {100, 50, 200}, {255, 255, 255}, {0, 0, 71}},
};

class ToolStrokeTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolStrokeTest, CoveredPixelsGetTheToolsResult) {
    const ToolCase& c = GetParam();
    Bitmap image = Filled24(6, 6, c.Base);
    std::shared_ptr<EditHistory> history;
    TextureEditor editor;
    editor.SetTarget(&image, &history);
    editor.State.Tool = c.Tool;
    editor.State.Colour = c.Colour;
    editor.State.BrushSize = 3;
    editor.State.BrushIntensity = 50;

    // The press alone already paints a dab and reports its box; the release at the same place ends
    // the stroke.
    EXPECT_EQ(editor.MouseDown(2, 2).Changed, (PixelRect{0, 0, 4, 4}));
    EXPECT_TRUE(editor.Painting());
    const EditorChange up = editor.MouseUp(2, 2);
    EXPECT_TRUE(up.StrokeFinished);
    EXPECT_FALSE(editor.Painting());

    // Coverage comes from the editor's own mask, so this test judges only the colours; the shape
    // is checked by the StampBrush tests.
    const std::vector<std::string> coverage = CoverageOf(editor.StrokeMask());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const Rgb expected = coverage[y][x] == '#' ? c.Covered : c.Base;
            EXPECT_EQ(PixelAt(image, x, y), expected) << c.Name << " at " << x << "," << y;
        }
    }
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(image, Filled24(6, 6, c.Base));
}

// Test names may hold only letters, digits and underscores, so the readable case names go through
// TestNameOf first.
INSTANTIATE_TEST_SUITE_P(Tools, ToolStrokeTest, ::testing::ValuesIn(ToolCases),
                         [](const auto& param) { return test::TestNameOf(param.param.Name); });

class TextureEditorTest : public ::testing::Test {
protected:
    // The image is moved in before its address is handed over, and the history is emptied so that
    // no step of an earlier image remains.
    void Bind(Bitmap initial) {
        image = std::move(initial);
        history.reset();
        editor.SetTarget(&image, &history);
    }
    void Stroke(const std::vector<std::pair<int, int>>& points) {
        // The list must not be empty. With one point, press and release fall on the same place and
        // the loop is skipped; writing i + 1 < size() avoids subtracting from an unsigned size.
        editor.MouseDown(points.front().first, points.front().second);
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            editor.MouseMove(points[i].first, points[i].second);
        }
        editor.MouseUp(points.back().first, points.back().second);
    }

    Bitmap image;
    std::shared_ptr<EditHistory> history;
    TextureEditor editor;
};

TEST_F(TextureEditorTest, FullBrushOfSizeOneTurnsExactlyThatPixel) {
    Bind(Filled24(16, 16, {255, 255, 255}));
    editor.State.BrushSize = 1;
    editor.State.BrushIntensity = 100;
    editor.State.Colour = {255, 0, 0};
    Stroke({{10, 10}});
    Bitmap expected = Filled24(16, 16, {255, 255, 255});
    // Bytes are stored as red, green, blue, so column 10 starts at byte 10 * 3 = 30.
    expected.Row(10)[30] = 255, expected.Row(10)[31] = 0, expected.Row(10)[32] = 0;
    EXPECT_EQ(image, expected);
}

TEST_F(TextureEditorTest, GoingOverAPlaceAgainInAStrokeDoesNotAddUpButASecondStrokeDoes) {
    Bind(Filled24(12, 12, {0, 0, 0}));
    editor.State.Colour = {255, 255, 255};
    editor.State.BrushSize = 5;
    // Intensity is left at its default, which gives the weight 128 / 255 seen in the results.
    Stroke({{5, 5}, {6, 5}, {5, 5}, {5, 6}, {5, 5}});
    EXPECT_EQ(PixelAt(image, 5, 5), (Rgb{128, 128, 128}));
    EXPECT_EQ(PixelAt(image, 6, 6), (Rgb{128, 128, 128}));
    // The new stroke starts from the 128 already there: 128 + 127 * 128 / 255 = 191.7, cut to 191.
    Stroke({{5, 5}});
    EXPECT_EQ(PixelAt(image, 5, 5), (Rgb{191, 191, 191}));
}

TEST_F(TextureEditorTest, MovesWithoutAStrokeAndUpsWithoutADownDoNothing) {
    Bind(Filled24(8, 8, {9, 9, 9}));
    editor.State.Colour = {200, 0, 0};
    EXPECT_TRUE(editor.MouseMove(3, 3).Changed.Empty());
    EXPECT_FALSE(editor.MouseUp(3, 3).StrokeFinished);
    EXPECT_EQ(image, Filled24(8, 8, {9, 9, 9}));
    EXPECT_FALSE(history->CanUndo());
}

TEST_F(TextureEditorTest, UndoStepsBackAndRedoForward) {
    Bind(Filled24(8, 8, {10, 20, 30}));
    EXPECT_FALSE(editor.Undo()) << "no step before the first stroke";
    editor.State.Colour = {255, 255, 255};
    Stroke({{4, 4}, {2, 2}});
    const Bitmap painted = image;
    // Without a visible change the undo check below would pass for nothing.
    ASSERT_NE(painted, Filled24(8, 8, {10, 20, 30}));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, Filled24(8, 8, {10, 20, 30}));
    EXPECT_FALSE(editor.Undo()) << "one stroke, one step";
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(image, painted);
    EXPECT_FALSE(editor.Redo());
}

TEST_F(TextureEditorTest, RevertReloadsTheFileAndCanBeUndone) {
    test::TempDir dir;
    const auto file = dir / "skin.bmp";
    // The file equals the image before the stroke, so undoing the revert has to bring the stroke
    // back, not the file's content.
    SaveBmpFile(file, Filled24(8, 8, {1, 2, 3}), BmpFormat::Rgb24);
    Bind(Filled24(8, 8, {1, 2, 3}));
    editor.State.Colour = {255, 0, 255};
    Stroke({{3, 3}});
    const Bitmap painted = image;

    TModeloPart section;
    editor.Revert(file, section);
    EXPECT_EQ(image, Filled24(8, 8, {1, 2, 3}));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, painted);
}

TEST_F(TextureEditorTest, RevertPreparesForTheSection) {
    test::TempDir dir;
    Bitmap paletted(4, 4, 8);
    paletted.Colors()[0] = {255, 0, 255, 0};
    const auto file = dir / "mask.bmp";
    SaveBmpFile(file, paletted, BmpFormat::Indexed8);

    Bind(Filled24(4, 4, {0, 0, 0}));
    // Without the masked flag the 8-bit file is turned into 24 bits, and its index 0 pixels become
    // plain magenta. With the flag, the palette and the indices are kept.
    TModeloPart plain;
    editor.Revert(file, plain);
    EXPECT_EQ(image.BitsPerPixel(), 24);
    EXPECT_EQ(PixelAt(image, 0, 0), (Rgb{255, 0, 255}));

    TModeloPart masked;
    masked.Flags = SectionFlag::Masked;
    editor.Revert(file, masked);
    EXPECT_EQ(image.BitsPerPixel(), 8);
    EXPECT_TRUE(editor.Paletted());
}

TEST_F(TextureEditorTest, RevertOfAMissingFileChangesNothing) {
    test::TempDir dir;
    Bind(Filled24(4, 4, {7, 7, 7}));
    editor.State.Colour = {255, 255, 255};
    Stroke({{1, 1}});
    const Bitmap painted = image;
    // A failed load must leave no trace: the step count stays, and the next undo still takes back
    // the stroke.
    const std::size_t steps = history->UndoSteps();
    EXPECT_THROW(editor.Revert(dir / "gone.bmp", TModeloPart{}), PelliscaError);
    EXPECT_EQ(image, painted);
    EXPECT_EQ(history->UndoSteps(), steps);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, Filled24(4, 4, {7, 7, 7}));
}

TEST_F(TextureEditorTest, PickerTakesTheColourAndChangesNothingElse) {
    Bitmap initial = Filled24(6, 6, {0, 0, 0});
    initial.Row(4)[3 * 3] = 12, initial.Row(4)[3 * 3 + 1] = 34, initial.Row(4)[3 * 3 + 2] = 56;
    Bind(initial);
    editor.State.Tool = EditorTool::Picker;
    const EditorChange change = editor.MouseDown(3, 4);
    EXPECT_TRUE(change.ColourPicked);
    EXPECT_TRUE(change.Changed.Empty());
    EXPECT_EQ(editor.State.Colour, (Rgb{12, 34, 56}));
    EXPECT_FALSE(editor.Painting());
    // The picker opens no stroke, so the release that follows has nothing to finish.
    EXPECT_FALSE(editor.MouseUp(3, 4).StrokeFinished);
    EXPECT_EQ(image, initial);
    EXPECT_FALSE(history->CanUndo());
    // Column 6 is the first one past a width of 6.
    EXPECT_FALSE(editor.MouseDown(6, 0).ColourPicked) << "outside the image";
}

TEST_F(TextureEditorTest, AnImageReplacedDuringAStrokeIsLeftAlone) {
    Bind(Filled24(8, 8, {0, 0, 0}));
    editor.State.Colour = {255, 255, 255};
    editor.MouseDown(4, 4);
    image = Filled24(3, 3, {5, 5, 5}); // reloaded from its file meanwhile
    // (1, 1) lies inside the new 3 x 3 image, so only the changed size can keep the stroke from
    // painting. The release still closes the stroke.
    EXPECT_TRUE(editor.MouseMove(1, 1).Changed.Empty());
    EXPECT_TRUE(editor.MouseUp(1, 1).StrokeFinished);
    EXPECT_EQ(image, Filled24(3, 3, {5, 5, 5}));
}

TEST_F(TextureEditorTest, UndoWaitsForTheStrokeToEnd) {
    Bind(Filled24(8, 8, {0, 0, 0}));
    editor.State.Colour = {255, 255, 255};
    editor.MouseDown(4, 4);
    // Undo is refused while a stroke is open. EndStroke closes it without a mouse release and
    // returns true only if there was one to close.
    EXPECT_FALSE(editor.Undo());
    EXPECT_TRUE(editor.EndStroke());
    EXPECT_FALSE(editor.EndStroke());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, Filled24(8, 8, {0, 0, 0}));
}

} // namespace
} // namespace pellisca
