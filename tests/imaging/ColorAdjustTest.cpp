/*
 * Checks brightness and saturation on a scale from 0 to 100 whose middle, 50, changes nothing.
 * PostProcessLevel gives the strength of a position, and the image and single-colour forms of each
 * adjustment are held to the same expected colours and to each other. The remaining tests fix the
 * neutral position and the refusal of images that are not 24-bit.
 */
#include "imaging/ColorAdjust.h"

#include "fixtures/PixelHelpers.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

// The level grows with the distance from 50 and is cut down to a whole number: 25 / 50 * 255 =
// 127.5 gives 127. It is the same on both sides, so it does not tell the direction. Positions
// outside the scale count as its ends.
TEST(PostProcessLevel, Table) {
    const std::pair<int, int> cases[] = {{0, 255},   {25, 127},     {49, 5},    {50, 0},
                                         {51, 5},    {75, 127},     {100, 255}, {-20, 255},
                                         {200, 255}, {1000000, 255}};
    for (auto [position, level] : cases) {
        EXPECT_EQ(PostProcessLevel(position), level) << position;
    }
}

struct AdjustCase {
    const char* Name;
    // True tests brightness, false saturation.
    bool Brightness;
    int Position;
    Rgb In;
    Rgb Out;
};

// At 75 the level is 127, and 100 + 155 * 127 / 255 gives 177. Full saturation keeps the largest
// channel and takes the smallest to 0: in {200, 100, 50} the middle one becomes (100 - 50) * 200 /
// 150 = 66.
TEST(AdjustBrightnessAndSaturation, Table) {
    const AdjustCase cases[] = {
        {"brightness 75", true, 75, {100, 50, 0}, {177, 152, 127}},
        {"brightness 100 is white", true, 100, {100, 50, 0}, {255, 255, 255}},
        {"brightness 0 is black", true, 0, {100, 50, 0}, {0, 0, 0}},
        {"brightness 25 darkens", true, 25, {200, 100, 0}, {100, 50, 0}},
        {"saturation 100 keeps grey", false, 100, {90, 90, 90}, {90, 90, 90}},
        {"saturation 75 on grey loses a step", false, 75, {90, 90, 90}, {89, 89, 89}},
        {"saturation 0 is the largest channel's grey", false, 0, {200, 100, 0}, {200, 200, 200}},
        {"saturation 100 saturates", false, 100, {200, 100, 50}, {200, 66, 0}},
    };
    for (const AdjustCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap image = Filled24(3, 2, c.In);
        if (c.Brightness) {
            AdjustBrightness(image, c.Position);
            EXPECT_EQ(AdjustBrightnessColor(c.In, c.Position), c.Out);
        } else {
            AdjustSaturation(image, c.Position);
            EXPECT_EQ(AdjustSaturationColor(c.In, c.Position), c.Out);
        }
        EXPECT_EQ(image, Filled24(3, 2, c.Out));
    }
}

TEST(AdjustBrightnessAndSaturation, FiftyLeavesEveryByte) {
    const Bitmap original = test::Pattern24(33, 17);
    Bitmap image = original;
    AdjustBrightness(image, 50);
    AdjustSaturation(image, 50);
    EXPECT_EQ(image, original);
    // At 50 nothing is touched, so even a paletted image passes.
    Bitmap paletted(4, 4, 8);
    // The call must return before the depth is checked; the last test shows that other positions
    // throw on such an image.
    AdjustBrightness(paletted, 50);
    EXPECT_EQ(paletted.BitsPerPixel(), 8);
}

TEST(AdjustBrightnessAndSaturation, ColorFormMatchesImage) {
    const Bitmap original = test::Pattern24(40, 20, 3);
    for (int position : {0, 10, 49, 51, 63, 90, 100}) {
        // Each adjustment gets its own copy, so that neither works on the other's result.
        Bitmap bright = original;
        Bitmap saturated = original;
        AdjustBrightness(bright, position);
        AdjustSaturation(saturated, position);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Rgb in = PixelAt(original, x, y);
                ASSERT_EQ(AdjustBrightnessColor(in, position), PixelAt(bright, x, y));
                ASSERT_EQ(AdjustSaturationColor(in, position), PixelAt(saturated, x, y));
            }
        }
    }
}

TEST(AdjustBrightnessAndSaturation, NeedsTwentyFourBits) {
    Bitmap paletted(2, 2, 8);
    EXPECT_THROW(AdjustBrightness(paletted, 60), PelliscaError);
    EXPECT_THROW(AdjustSaturation(paletted, 40), PelliscaError);
}

} // namespace
} // namespace pellisca
