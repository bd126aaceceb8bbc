/*
 * Checks that painting a colour through a 24-bit mask gives exact channel values, whether the mask
 * is a bitmap or one uniform level. A table of hand-worked pixels fixes the arithmetic of each
 * blend. The later tests then compare two ways of getting the same picture: separate output
 * against in-place output, and a filled mask against the uniform call. The last test covers inputs
 * that must throw instead of painting.
 */
#include "imaging/PaintThroughMask.h"

#include "fixtures/PixelHelpers.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

struct PaintCase {
    const char* Name;
    Rgb Source;
    std::uint8_t Level; // mask blue channel
    Rgb Colour;
    // Held as a plain int, the type the painting call accepts, which is also why numbers that are
    // no mode can be passed to it further down.
    int Mode;
    Rgb Expected;
};

// The level acts as a weight of Level / 255. Brightness toward white at 127 mixes 100 as 100 *
// 128/255 + 127 = 177.2, stored as 177. Saturation at full weight turns (200, 100, 50) into (200,
// 66.7, 0), stored as 66, so fractions are cut, not rounded. Darken at 127 takes 200 to 72 and 255
// to 127, one below plain subtraction, and these values are pinned as they are.
const PaintCase PaintCases[] = {
    {"weight 0 copies the source", {1, 2, 3}, 0, {255, 255, 255}, PaintMode::Brush, {1, 2, 3}},
    {"weight 0 copies in lighten", {1, 2, 3}, 0, {0, 0, 0}, PaintMode::Lighten, {1, 2, 3}},
    {"brush full", {100, 50, 0}, 255, {10, 20, 30}, PaintMode::Brush, {10, 20, 30}},
    {"brush half", {0, 0, 0}, 127, {255, 255, 255}, PaintMode::Brush, {127, 127, 127}},
    {"lighten clamps", {100, 200, 250}, 255, {0, 0, 0}, PaintMode::Lighten, {255, 255, 255}},
    {"lighten half", {100, 200, 0}, 127, {0, 0, 0}, PaintMode::Lighten, {227, 255, 127}},
    {"darken clamps", {100, 200, 250}, 255, {0, 0, 0}, PaintMode::Darken, {0, 0, 0}},
    {"darken half", {100, 200, 255}, 127, {0, 0, 0}, PaintMode::Darken, {0, 72, 127}},
    {"tint takes the colour's hue", {100, 50, 0}, 255, {0, 0, 255}, PaintMode::Tint, {0, 0, 100}},
    {"brightness takes S and V",
     {100, 50, 0},
     255,
     {0, 0, 128},
     PaintMode::Brightness,
     {128, 64, 0}},
    {"brightness toward white",
     {100, 50, 0},
     127,
     {255, 255, 255},
     PaintMode::Brightness,
     {177, 152, 127}},
    {"saturation takes S", {200, 100, 50}, 255, {0, 0, 255}, PaintMode::Saturation, {200, 66, 0}},
    {"saturation keeps a grey pixel",
     {90, 90, 90},
     255,
     {0, 0, 255},
     PaintMode::Saturation,
     {90, 90, 90}},
    // The 32-bit weights 127/255 and 1 - 127/255 add up to slightly less than 1.
    {"grey loses a step at half weight",
     {90, 90, 90},
     127,
     {0, 0, 255},
     PaintMode::Saturation,
     {89, 89, 89}},
    {"saturation toward grey",
     {200, 100, 0},
     255,
     {128, 128, 128},
     PaintMode::Saturation,
     {200, 200, 200}},
};

TEST(PaintThroughMask, Modes) {
    for (const PaintCase& c : PaintCases) {
        SCOPED_TRACE(c.Name);
        // Two pixels wide, so that a result written to the first pixel alone is caught.
        const Bitmap source = Filled24(2, 1, c.Source);
        const Bitmap mask = Filled24(2, 1, {0, 0, c.Level});
        // Starts as an empty bitmap: the call has to give it its size and format, which the
        // assertions below check before a pixel is read.
        Bitmap out;
        PaintThroughMask(source, mask, c.Colour, c.Mode, out);
        ASSERT_EQ(out.BitsPerPixel(), 24);
        ASSERT_EQ(out.Width(), 2);
        EXPECT_EQ(PixelAt(out, 0, 0), c.Expected);
        EXPECT_EQ(PixelAt(out, 1, 0), c.Expected);

        Bitmap uniform;
        PaintThroughUniformMask(source, c.Level, c.Colour, c.Mode, uniform);
        EXPECT_EQ(uniform, out);
    }
}

TEST(PaintThroughMask, WeightIsTheMaskBlueChannelOnly) {
    const Bitmap source = Filled24(1, 1, {0, 0, 0});
    Bitmap out;
    PaintThroughMask(source, Filled24(1, 1, {255, 255, 0}), {255, 255, 255}, PaintMode::Brush, out);
    EXPECT_EQ(PixelAt(out, 0, 0), (Rgb{0, 0, 0}));
    PaintThroughMask(source, Filled24(1, 1, {0, 0, 255}), {255, 255, 255}, PaintMode::Brush, out);
    EXPECT_EQ(PixelAt(out, 0, 0), (Rgb{255, 255, 255}));
}

TEST(PaintThroughMask, PerPixelMaskAndInPlace) {
    Bitmap image = test::Pattern24(16, 8);
    const Bitmap original = image;
    Bitmap mask = test::Pattern24(16, 8, 7);
    // Steps through the modes as consecutive integers, so the loop depends on Saturation having
    // the lowest value of the range and Darken the highest.
    for (int mode = PaintMode::Saturation; mode <= PaintMode::Darken; ++mode) {
        SCOPED_TRACE(mode);
        Bitmap separate;
        PaintThroughMask(original, mask, {40, 200, 90}, mode, separate);
        Bitmap inPlace = original;
        // The same bitmap is source and output, so each source pixel must be read before its place
        // is overwritten.
        PaintThroughMask(inPlace, mask, {40, 200, 90}, mode, inPlace);
        EXPECT_EQ(inPlace, separate);
        // Pixels whose mask blue is 0 are copies of the source.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (mask.Row(y)[x * 3 + 2] == 0) {
                    EXPECT_EQ(PixelAt(separate, x, y), PixelAt(original, x, y));
                }
            }
        }
    }
}

TEST(PaintThroughMask, UniformMaskEqualsAFilledMask) {
    const Bitmap image = test::Pattern24(37, 11, 9);
    const Rgb colours[] = {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {0, 0, 255}, {40, 200, 90}};
    for (int mode = PaintMode::Saturation; mode <= PaintMode::Darken; ++mode) {
        for (Rgb colour : colours) {
            // The levels sit at both ends of the range and on either side of the middle, where a
            // rounding difference between the two calls would show.
            for (int level : {0, 1, 5, 127, 128, 200, 254, 255}) {
                SCOPED_TRACE(testing::Message() << mode << " " << colour << " " << level);
                const auto grey = static_cast<std::uint8_t>(level);
                Bitmap filled, uniform;
                PaintThroughMask(image, Filled24(37, 11, {grey, grey, grey}), colour, mode, filled);
                PaintThroughUniformMask(image, grey, colour, mode, uniform);
                ASSERT_EQ(uniform, filled);
            }
        }
    }
}

TEST(PaintThroughMask, RejectsBadArguments) {
    const Bitmap source = Filled24(2, 2, {1, 2, 3});
    Bitmap out;
    // In order: a mask of another height, an 8-bit source, an 8-bit mask, and two mode numbers
    // outside the accepted range.
    EXPECT_THROW(PaintThroughMask(source, Filled24(2, 1, {}), {}, PaintMode::Brush, out),
                 PelliscaError);
    EXPECT_THROW(PaintThroughMask(Bitmap(2, 2, 8), Filled24(2, 2, {}), {}, PaintMode::Brush, out),
                 PelliscaError);
    EXPECT_THROW(PaintThroughMask(source, Bitmap(2, 2, 8), {}, PaintMode::Brush, out),
                 PelliscaError);
    EXPECT_THROW(PaintThroughMask(source, Filled24(2, 2, {}), {}, 4, out), PelliscaError);
    EXPECT_THROW(PaintThroughMask(source, Filled24(2, 2, {}), {}, -3, out), PelliscaError);
}

} // namespace
} // namespace pellisca
