/*
 * Checks the size calculation for texture bitmaps and the error raised when Create is given a size
 * outside the limits. The limits hold for each side and for the pixel count, and a side of zero
 * gives zero bytes.
 */
#include "packagelib/TUTBitmap.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

TEST(TextureBitmapSize, HoldsTheBitmapLimits) {
    struct Case {
        int Width, BitsPerPixel, Height;
        long long Bytes; // -1: refused
    };
    const Case cases[] = {
        {64, 8, 32, 2048},
        {256, 32, 256, 262144},
        {0, 8, 16, 0},
        {16, 8, 0, 0},
        {16384, 8, 4096, 1LL << 26}, // the largest pixel count
        {16384, 8, 4097, -1},        // one row more
        {16385, 8, 1, -1},
        {1, 8, 16385, -1},
        {0, 8, 16385, -1},
        {-1, 8, 4, -1},
        {4, 8, -1, -1},
    };
    // The side limit applies even where the product is zero, so 0 x 16385 is refused although it
    // would need no memory.
    for (const Case& c : cases) {
        EXPECT_EQ(BitmapByteSize(c.Width, c.BitsPerPixel, c.Height), c.Bytes)
            << c.Width << "x" << c.Height;
    }
    TUTBitmap bitmap;
    try {
        bitmap.Create(16384, 8, 4097);
        FAIL() << "created";
    } catch (const PelliscaError& e) {
        EXPECT_STREQ(e.what(), "Texture bitmap of 16384x4097 pixels is out of range");
    }
    // The same bitmap can be created again after a refusal; 16 * 8 pixels at one byte each make
    // 128.
    bitmap.Create(16, 8, 8);
    EXPECT_EQ(bitmap.Pixels.size(), 128u);
}

} // namespace
} // namespace pellisca
