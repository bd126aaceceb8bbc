/*
 * Draws the texture triangles of one material as lines on a 256 by 256 bitmap and checks single
 * pixels as well as the total of white ones. The total matters as much as the pixels: it shows
 * that nothing is drawn beyond the expected lines. Coordinates run from 0 to 1 with the vertical
 * axis pointing up, while bitmap rows count down from the top. The cases cover exact corners, line
 * slopes, coordinates off the bitmap and the choice of triangles.
 */
#include "ModelExtensionTestModels.h"
#include "modelcompiler/ModelWireBitmaps.h"
#include "platform/BmpCodec.h"

#include <gtest/gtest.h>
#include <limits>

namespace pellisca::test {
namespace {

// The built triangle has to index coordinates 0 to 2, as the list is replaced by exactly these
// three.
TObjeto3D OneTriangle(TObjeto3DTexCoord a, TObjeto3DTexCoord b, TObjeto3DTexCoord c) {
    auto objeto = ModelWithMaterials({{"SKIN0", 0}}, {0});
    objeto.TexCoords = {a, b, c};
    return objeto;
}

int WhitePixels(const Bitmap& bitmap) {
    int count = 0;
    for (auto pixel : bitmap.Pixels()) {
        count += pixel == WireLine ? 1 : 0;
    }
    return count;
}

bool White(const Bitmap& bitmap, int x, int y) {
    return bitmap.Row(y)[x] == WireLine;
}

// The corners fall on (0, 0), (256, 0) and (0, 256), so two of them lie one pixel past the edge
// and are clipped. The diagonal is then (256 - k, k), which enters the bitmap at k = 1 with pixel
// (255, 1).
TEST(WriterWire, CornerPixelExampleDrawsTheTopRowLeftColumnAndDiagonal) {
    auto wire = DrawWireBitmap(OneTriangle({0, 1}, {1, 1}, {0, 0}), 0);
    ASSERT_TRUE(wire);
    ASSERT_EQ(wire->Width(), 256);
    ASSERT_EQ(wire->Height(), 256);
    EXPECT_EQ(wire->Colors()[WireBackground], (PaletteEntry{128, 128, 128, 0}));
    EXPECT_EQ(wire->Colors()[WireLine], (PaletteEntry{255, 255, 255, 0}));
    for (int k = 0; k < 256; ++k) {
        EXPECT_TRUE(White(*wire, k, 0)) << "top row " << k;
        EXPECT_TRUE(White(*wire, 0, k)) << "left column " << k;
        if (k > 0) {
            EXPECT_TRUE(White(*wire, 256 - k, k)) << "diagonal " << k;
        }
    }
    // The top row has 256 pixels, the left column adds 255 because (0, 0) is already counted, and
    // the diagonal adds 255 that touch neither. The area inside stays unfilled.
    EXPECT_EQ(WhitePixels(*wire), 256 + 255 + 255);
    EXPECT_FALSE(White(*wire, 1, 1));
    EXPECT_FALSE(White(*wire, 255, 255));

    // Through the 16-colour file and back: the same pixels.
    auto decoded = DecodeBmp(EncodeBmp(*wire, BmpFormat::Indexed4));
    EXPECT_EQ(decoded.Pixels(), wire->Pixels());
    EXPECT_EQ(decoded.Colors()[WireBackground], wire->Colors()[WireBackground]);
}

// The half added to each coordinate aims at the middle of a pixel, so float rounding cannot tip a
// corner into its neighbour.
TEST(WriterWire, ShallowAndSteepSidesArePixelChainsBetweenTheCorners) {
    // Corners (10, 20), (200, 60), (40, 230).
    auto wire =
        DrawWireBitmap(OneTriangle({10.5f / 256, 1 - 20.5f / 256}, {200.5f / 256, 1 - 60.5f / 256},
                                   {40.5f / 256, 1 - 230.5f / 256}),
                       0);
    ASSERT_TRUE(wire);
    EXPECT_TRUE(White(*wire, 10, 20));
    EXPECT_TRUE(White(*wire, 200, 60));
    // The sides hold 191, 171 and 211 pixels with both ends counted; each of the three corners is
    // shared by two sides, so 3 come off, which leaves 570.
    EXPECT_TRUE(White(*wire, 40, 230));
    // One pixel per column along the shallow side, one per row along the steep ones.
    EXPECT_EQ(WhitePixels(*wire), 190 + 170 + 210);
    for (int x = 10; x <= 200; ++x) {
        // Integer form of 20 + (x - 10) * 40 / 190 rounded to nearest. At x = 12 it is 350 / 380 =
        // 0, row 20; at x = 13 it is 430 / 380 = 1, row 21.
        int y = 20 + ((x - 10) * 40 * 2 + 190) / (2 * 190);
        EXPECT_TRUE(White(*wire, x, y)) << x;
    }
}

// Walking a side of this length pixel by pixel would not end in any useful time. The side between
// the two huge corners must still cross the whole of row 128, and the sides that meet the NaN
// corner must add nothing outside it.
TEST(WriterWire, FarAndBrokenCoordinatesAreClippedNotHung) {
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto wire = DrawWireBitmap(OneTriangle({-huge, 0.5f}, {huge, 0.5f}, {nan, 0.5f}), 0);
    ASSERT_TRUE(wire);
    for (int x = 0; x < 256; ++x) {
        EXPECT_TRUE(White(*wire, x, 128)) << x;
    }
    EXPECT_EQ(WhitePixels(*wire), 256);

    auto outside = DrawWireBitmap(OneTriangle({2, 2}, {3, 2}, {2, 3}), 0);
    ASSERT_TRUE(outside) << "drawn, though nothing lands inside";
    EXPECT_EQ(WhitePixels(*outside), 0);
}

TEST(WriterWire, OnlyTrianglesOfThatMaterialWithValidCoordinates) {
    auto objeto = ModelWithMaterials({{"A", 0}, {"B", 0}, {"C", 0}}, {0, 2, 2});
    // Breaks one of the two triangles of material 2. The other one has the same coordinates as the
    // triangle of material 0, so the two bitmaps must be equal.
    objeto.Triangles[2].TexCoord[1] = 99;
    EXPECT_TRUE(DrawWireBitmap(objeto, 0));
    EXPECT_FALSE(DrawWireBitmap(objeto, 1)) << "a material without triangles has no wire";
    auto two = DrawWireBitmap(objeto, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Pixels(), DrawWireBitmap(objeto, 0)->Pixels())
        << "the triangle with a coordinate index outside the list is left out";
}

} // namespace
} // namespace pellisca::test
