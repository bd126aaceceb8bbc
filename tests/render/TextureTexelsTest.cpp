/*
 * Checks the conversion of 8, 24 and 32 bit bitmaps to RGBA texels, and the reduction of a
 * material to its alpha settings. Sample stores the same four colours at each depth and Expected
 * lists the resulting bytes, so one table can pair depths with alpha sources.
 */
#include "render/TextureTexels.h"

#include "RenderTestKit.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using Texels = std::vector<std::uint8_t>;

// One pixel (10, 20, 30) and one of the key colour (255, 0, 255), top row;
// below them (255, 0, 254) and (1, 2, 3), in the given depth; 32-bit alphas
// 200, 100, 50, 0.
Bitmap Sample(int bitsPerPixel) {
    const Rgb colours[4] = {{10, 20, 30}, {255, 0, 255}, {255, 0, 254}, {1, 2, 3}};
    const std::uint8_t alphas[4] = {200, 100, 50, 0};
    Bitmap image(2, 2, bitsPerPixel);
    for (int i = 0; i < 4; ++i) {
        if (bitsPerPixel == 8) {
            // Indices run down from 200 to 197, so taking the pixel position for the palette index
            // gives wrong colours. The palette's fourth byte, 7, must not turn up as alpha.
            image.Pixels()[i] = static_cast<std::uint8_t>(200 - i);
            image.Colors()[200 - i] = {colours[i][0], colours[i][1], colours[i][2], 7};
            continue;
        }
        // Rows are packed without padding: at 24 bits pixel 2, the first of the second row, starts
        // at byte 6.
        std::uint8_t* p = image.Pixels().data() + i * (bitsPerPixel / 8);
        std::copy(colours[i].begin(), colours[i].end(), p);
        if (bitsPerPixel == 32) {
            p[3] = alphas[i];
        }
    }
    return image;
}

// The bottom row comes first.
Texels Expected(std::array<std::uint8_t, 4> alpha) {
    // Alphas are passed in Sample's pixel order and swap rows here with their colours.
    return {255, 0, 254, alpha[2], 1, 2, 3, alpha[3], 10, 20, 30, alpha[0], 255, 0, 255, alpha[1]};
}

TEST(TextureTexelsTest, AlphaSourcesForEveryDepth) {
    TTexelAlpha key;
    key.Source = AlphaSource::KeyColor;
    key.KeyColor = {255, 0, 255};
    TTexelAlpha fixed;
    fixed.Source = AlphaSource::Fixed;
    fixed.FixedAlpha = 128;
    struct Case {
        int Bits;
        TTexelAlpha Alpha;
        std::array<std::uint8_t, 4> Alphas;
    };
    // The key must match exactly: (255, 0, 254) stays opaque. Key and fixed alpha replace the
    // stored alphas of a 32 bit image, so 200 becomes 255 or 128.
    const Case cases[] = {
        {8, {}, {255, 255, 255, 255}},    {24, {}, {255, 255, 255, 255}},
        {32, {}, {200, 100, 50, 0}},      {8, key, {255, 0, 255, 255}},
        {24, key, {255, 0, 255, 255}},    {32, key, {255, 0, 255, 255}},
        {8, fixed, {128, 128, 128, 128}}, {32, fixed, {128, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Bits << " bits, source " << static_cast<int>(c.Alpha.Source));
        EXPECT_EQ(ToRgbaTexels(Sample(c.Bits), c.Alpha), Expected(c.Alphas));
    }
}

TEST(TextureTexelsTest, MaterialAlphaKeepsOnlyWhatItUses) {
    TMaterial material;
    material.KeyColor = {1, 2, 3};
    material.FixedAlpha = 300;
    // Values the material's alpha source does not use are dropped, so they cannot make two results
    // differ.
    EXPECT_EQ(TexelAlphaOf(material), TTexelAlpha{});
    material.Alpha = AlphaSource::Fixed;
    EXPECT_EQ(TexelAlphaOf(material).FixedAlpha, 255);
    EXPECT_EQ(TexelAlphaOf(material).KeyColor, (std::array<std::uint8_t, 3>{}));
    material.FixedAlpha = -5;
    EXPECT_EQ(TexelAlphaOf(material).FixedAlpha, 0);
    material.Alpha = AlphaSource::KeyColor;
    EXPECT_EQ(TexelAlphaOf(material).KeyColor, (std::array<std::uint8_t, 3>{1, 2, 3}));
    // The unused -5 gives 255 here, not the clamped 0.
    EXPECT_EQ(TexelAlphaOf(material).FixedAlpha, 255);
}

TEST(TextureTexelsTest, PixelDataOfTheWrongSizeIsAnError) {
    Bitmap image(4, 4, 24);
    // 4x4 pixels of 3 bytes need 48 bytes.
    image.Pixels().resize(10);
    try {
        ToRgbaTexels(image, {});
        FAIL() << "no error";
    } catch (const PelliscaError& error) {
        EXPECT_STREQ(error.what(), "Texture image of 4x4 has pixel data of the wrong size");
    }
}

} // namespace
} // namespace pellisca::test
