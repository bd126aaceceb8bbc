/*
 * Checks that strokes given by few, distant mouse events are filled in without gaps. One test
 * fixes the distance between dabs for a brush size; another draws lines from just a press and a
 * release, then counts connected groups of painted pixels and walks the ideal line between the two
 * points. The last one doubles back within a stroke to show that filled-in dabs do not add up and
 * that the stroke is a single undo step.
 */
#include "editor/TextureEditor.h"
#include "fixtures/PixelHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

// 8-connected groups of pixels of the colour.
int Groups(const Bitmap& image, Rgb colour) {
    // Each unseen pixel of the colour starts a new group, and a flood fill with an explicit stack
    // marks all that hangs together with it. Diagonal neighbours count as joined, which a slanted
    // line one pixel wide needs.
    const int w = image.Width(), h = image.Height();
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    int groups = 0;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[static_cast<std::size_t>(y0 * w + x0)] || PixelAt(image, x0, y0) != colour) {
                continue;
            }
            ++groups;
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[static_cast<std::size_t>(y0 * w + x0)] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // Neighbours outside the image are skipped before they are used as an
                        // index into the flat row-by-row array.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        auto& mark = seen[static_cast<std::size_t>(ny * w + nx)];
                        if (!mark && PixelAt(image, nx, ny) == colour) {
                            // Marked when pushed, not when popped, so a pixel reachable from
                            // several neighbours enters the stack once.
                            mark = 1;
                            todo.push_back({nx, ny});
                        }
                    }
                }
            }
        }
    }
    return groups;
}

TEST(DabSpacingTest, AQuarterOfTheBrushAtLeastOnePixel) {
    // The quarter is rounded down: 15 / 4 gives 3, while 3 / 4 gives 0 and is raised to 1.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 1}, {4, 1}, {8, 2}, {15, 3}, {64, 16}};
    for (const auto& [size, spacing] : cases) {
        EXPECT_EQ(DabSpacing(size), spacing) << "size " << size;
    }
}

struct FastStroke {
    int Size;
    int X0, Y0, X1, Y1;
};

// A stroke of only a press and a release far apart is one unbroken line
// through every pixel of the way between them.
TEST(FastStrokeTest, TwoEventsFarApartDrawOneUnbrokenLine) {
    const FastStroke cases[] = {
        {1, 2, 3, 60, 3},  {1, 2, 3, 61, 40}, {1, 50, 2, 5, 45},    {2, 60, 60, 1, 10},
        {3, 5, 5, 58, 30}, {5, 3, 60, 60, 2}, {15, 10, 10, 55, 50}, {64, 0, 0, 63, 63},
    };
    const Rgb red{255, 0, 0};
    for (const FastStroke& c : cases) {
        Bitmap image = Filled24(64, 64, {255, 255, 255});
        std::shared_ptr<EditHistory> history;
        TextureEditor editor;
        editor.SetTarget(&image, &history);
        editor.State.BrushSize = c.Size;
        // At full intensity a covered pixel becomes exactly red, which the comparisons below rely
        // on.
        editor.State.BrushIntensity = 100;
        editor.State.Colour = red;
        const EditorChange down = editor.MouseDown(c.X0, c.Y0);
        const EditorChange up = editor.MouseUp(c.X1, c.Y1);
        EXPECT_TRUE(up.StrokeFinished);
        const std::string name = "size " + std::to_string(c.Size) + " from " +
                                 std::to_string(c.X0) + "," + std::to_string(c.Y0);
        EXPECT_EQ(Groups(image, red), 1) << name;
        // One step per pixel along the longer axis. No case has equal end points, so the divisions
        // by steps are never by zero.
        const int steps = std::max(std::abs(c.X1 - c.X0), std::abs(c.Y1 - c.Y0));
        for (int i = 0; i <= steps; ++i) {
            // For the line from (2, 3) to (61, 40) there are 59 steps; step 30 gives x = 2 + 30 =
            // 32 and y = 3 + round(18.8) = 22.
            const int x = c.X0 + static_cast<int>(std::lround(double(c.X1 - c.X0) * i / steps));
            const int y = c.Y0 + static_cast<int>(std::lround(double(c.Y1 - c.Y0) * i / steps));
            // A one- or two-pixel line may be rasterized a pixel to the side.
            const int slack = c.Size < 3 ? 1 : 0;
            bool near = false;
            for (int ny = y - slack; ny <= y + slack; ++ny) {
                for (int nx = x - slack; nx <= x + slack; ++nx) {
                    // The slack can reach past the border, so the bounds are tested before the
                    // pixel is read.
                    near = near || (nx >= 0 && ny >= 0 && nx < 64 && ny < 64 &&
                                    PixelAt(image, nx, ny) == red);
                }
            }
            if (x < 64 && y < 64) {
                ASSERT_TRUE(near) << name << " misses " << x << "," << y;
            }
        }
        // The changed rectangles reach from one end to the other.
        const PixelRect changed = down.Changed.United(up.Changed);
        EXPECT_LE(changed.X, std::min(c.X0, c.X1)) << name;
        // The right edge is one past the last column: a stroke reaching column 60 needs at least
        // 61.
        EXPECT_GE(changed.Right(), std::min(63, std::max(c.X0, c.X1)) + 1) << name;
    }
}

TEST(FastStrokeTest, MovesAreFilledInAndTheStrokeStillPaintsOnce) {
    Bitmap image = Filled24(40, 10, {0, 0, 0});
    std::shared_ptr<EditHistory> history;
    TextureEditor editor;
    editor.SetTarget(&image, &history);
    editor.State.BrushSize = 4;
    editor.State.BrushIntensity = 50;
    editor.State.Colour = {255, 255, 255};
    editor.MouseDown(2, 5);
    editor.MouseMove(20, 5);
    editor.MouseMove(10, 5); // back over the painted part
    editor.MouseUp(37, 5);
    // Columns 10 to 20 are passed three times: out, back, and on the way to 37. If passes added
    // up, the second would already lift them from 128 to 191.
    for (int x = 2; x <= 37; ++x) {
        EXPECT_EQ(PixelAt(image, x, 5), (Rgb{128, 128, 128})) << "at " << x;
    }
    EXPECT_EQ(PixelAt(image, 1, 0), (Rgb{0, 0, 0}));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(image, Filled24(40, 10, {0, 0, 0})) << "the whole stroke is one step";
}

} // namespace
} // namespace pellisca
