/*
 * Checks colour conversion between byte RGB and HSV in both directions with tables of inputs and
 * expected results, then with a round trip over a coarse grid of colours. Hue is in degrees,
 * saturation runs from 0 to 1 and value uses the 0 to 255 scale of the channels. The step that
 * cuts the hue circle into six sectors of 60 degrees has a table of its own.
 */
#include "imaging/Hsv.h"

#include "fixtures/PixelHelpers.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

struct RgbToHsvCase {
    Rgb In;
    Hsv Out;
};

TEST(RgbToHsv, Table) {
    const RgbToHsvCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{90, 90, 90}, {0, 0, 90}},
        {{255, 0, 0}, {0, 1, 255}},
        {{0, 255, 0}, {120, 1, 255}},
        {{0, 0, 255}, {240, 1, 255}},
        {{100, 50, 0}, {30, 1, 100}},
        {{200, 100, 50}, {20, 0.75f, 200}},
        // Ties for the maximum: red is tested first, then green.
        {{255, 255, 0}, {60, 1, 255}},
        {{0, 255, 255}, {180, 1, 255}},
        {{255, 0, 255}, {300, 1, 255}},
        // A negative hue wraps: (0 - 1) x 60 / 255 + 360.
        {{255, 0, 1}, {static_cast<float>(360.0 - 60.0 / 255.0), 1, 255}},
        {{128, 128, 129}, {240, static_cast<float>(1.0 / 129.0), 129}},
    };
    for (const RgbToHsvCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.In);
        const Hsv out = RgbToHsv(c.In);
        // The floats must match exactly, with no tolerance. For (200, 100, 50) the hue is 60 x
        // (100 - 50) / 150 = 20 and the saturation 150 / 200 = 0.75.
        EXPECT_EQ(out.H, c.Out.H);
        EXPECT_EQ(out.S, c.Out.S);
        EXPECT_EQ(out.V, c.Out.V);
    }
}

struct HsvToRgbCase {
    Hsv In;
    Rgb Out;
};

TEST(HsvToRgb, Table) {
    const HsvToRgbCase cases[] = {
        {{0, 0, 90}, {90, 90, 90}},
        {{200, 0, 90.9f}, {90, 90, 90}}, // saturation 0: every channel is V, truncated
        {{0, 1, 255}, {255, 0, 0}},
        {{120, 1, 255}, {0, 255, 0}},
        {{240, 1, 255}, {0, 0, 255}},
        {{360, 1, 255}, {255, 0, 0}}, // 360 counts as 0
        {{30, 1, 100}, {100, 50, 0}},
        {{20, 1, 200}, {200, 66, 0}}, // t = 200 x 1/3 truncated
        {{300, 1, 255}, {255, 0, 255}},
        {{359.99997f, 1, 255}, {255, 0, 0}},
        {{90, 0.5f, 200}, {150, 200, 100}},
        {{210, 0.5f, 200}, {100, 150, 200}},
    };
    for (const HsvToRgbCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.In.H << " " << c.In.S << " " << c.In.V);
        // For (90, 0.5, 200), halfway through sector 1, green is V = 200, blue is 200 x (1 - 0.5)
        // = 100 and red is 200 x (1 - 0.5 x 0.5) = 150.
        EXPECT_EQ(HsvToRgb(c.In), c.Out);
    }
}

TEST(SplitHue, Table) {
    const std::pair<float, HueSector> cases[] = {
        {0.0f, {0, 0.0f}},
        {30.0f, {0, 0.5f}},
        {90.0f, {1, 0.5f}},
        {300.0f, {5, 0.0f}},
        {360.0f, {0, 0.0f}},
        {359.99997f, {5, 1.0f - 0x1p-21f}}, // the float just below 360: h is 6 - 2^-21
        {20.0f, {0, static_cast<float>(20.0 / 60.0)}},
    };
    for (auto [hue, expected] : cases) {
        const HueSector out = SplitHue(hue);
        // 90 / 60 = 1.5 gives sector 1 and fraction 0.5; 360 must come back as sector 0, not as a
        // seventh sector.
        EXPECT_EQ(out.Sector, expected.Sector) << hue;
        EXPECT_EQ(out.Fraction, expected.Fraction) << hue;
    }
}

// Truncation may lose one step per channel, never more.
TEST(HsvToRgb, RoundTripStaysWithinOneStep) {
    // Steps of 15 and 17 divide 255, so red and green reach both ends of their range, while blue
    // stops at 247.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 13) {
                const Rgb back = HsvToRgb(RgbToHsv(r, g, b));
                ASSERT_LE(std::abs(back.R - r), 1) << r << " " << g << " " << b;
                ASSERT_LE(std::abs(back.G - g), 1) << r << " " << g << " " << b;
                ASSERT_LE(std::abs(back.B - b), 1) << r << " " << g << " " << b;
            }
        }
    }
}

} // namespace
} // namespace pellisca
