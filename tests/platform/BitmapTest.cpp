/*
 * Checks the in-memory image: its zeroed start, the sizes and depths it accepts, and its
 * conversion to 24 bits.
 */
#include "platform/Bitmap.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

TEST(Bitmap, NewBitmapIsZeroedWithBlackPalette) {
    Bitmap b(3, 2, 8);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    // Rows are packed without padding: 3 pixels of one byte take 3 bytes, 5 pixels of four bytes
    // take 20.
    EXPECT_EQ(b.Stride(), 3);
    EXPECT_EQ(b.Pixels().size(), 6u);
    for (auto p : b.Pixels()) {
        EXPECT_EQ(p, 0);
    }
    EXPECT_EQ(b.Colors()[255], PaletteEntry{});
    EXPECT_EQ(Bitmap(5, 4, 32).Stride(), 20);
    // A side of zero is allowed and gives an empty bitmap; only negative sides are refused.
    EXPECT_TRUE(Bitmap(0, 7, 24).Empty());
}

TEST(Bitmap, RefusesBadSizesAndDepths) {
    struct Case {
        int W, H, Bpp;
    };
    const Case cases[] = {
        {-1, 1, 24},
        {1, -1, 24},
        {Bitmap::MaxSide + 1, 1, 24},
        {1, Bitmap::MaxSide + 1, 8},
        {Bitmap::MaxSide, Bitmap::MaxSide, 32}, // more than MaxPixels
        {4, 4, 16},
        {4, 4, 1},
        {4, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Bitmap(c.W, c.H, c.Bpp), PelliscaError) << c.W << "x" << c.H << "x" << c.Bpp;
    }
    // The limit itself is still a valid side.
    EXPECT_NO_THROW(Bitmap(Bitmap::MaxSide, 1, 8));
}

TEST(Bitmap, To24BitLooksUpPaletteAndDropsAlpha) {
    Bitmap indexed(2, 1, 8);
    indexed.Colors()[7] = PaletteEntry{1, 2, 3, 9};
    indexed.Colors()[200] = PaletteEntry{250, 128, 0, 0};
    indexed.Row(0)[0] = 7;
    indexed.Row(0)[1] = 200;
    Bitmap rgb = indexed.To24Bit();
    ASSERT_EQ(rgb.BitsPerPixel(), 24);
    // Each index is replaced by the first three bytes of its entry; the 9 is dropped.
    EXPECT_EQ(rgb.Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 250, 128, 0}));

    Bitmap rgba(1, 2, 32);
    rgba.Pixels() = {10, 20, 30, 40, 50, 60, 70, 80};
    EXPECT_EQ(rgba.To24Bit().Pixels(), (std::vector<std::uint8_t>{10, 20, 30, 50, 60, 70}));

    // A 24 bit source must come back unchanged.
    Bitmap same(2, 2, 24);
    same.Pixels()[5] = 99;
    EXPECT_EQ(same.To24Bit(), same);
}

} // namespace
} // namespace pellisca
