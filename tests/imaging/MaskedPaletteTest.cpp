#include "imaging/MaskedPalette.h"

#include "fixtures/PixelHelpers.h"
#include "imaging/ColorAdjust.h"
#include "platform/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

const PaletteEntry Magenta{255, 0, 255, 0};

// A paletted texture: magenta at entry 0 and again at entry 7, a colourful
// pattern elsewhere; every third pixel is masked.
Bitmap MaskedTexture(int width, int height) {
    Bitmap image(width, height, 8);
    image.Colors()[0] = Magenta;
    for (int i = 1; i < 256; ++i) {
        image.Colors()[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>((i * 5) & 255), 0};
    }
    image.Colors()[7] = {255, 0, 255, 0x55}; // the mask colour again; flags do not count
    for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
        const std::size_t kind = i % 6;
        image.Pixels()[i] =
            kind == 0 ? 0 : (kind == 3 ? 7 : static_cast<std::uint8_t>(20 + i % 200));
    }
    return image;
}

bool IsMaskedPixel(std::size_t i) {
    return i % 3 == 0;
}

TEST(SplitMaskColor, MasksEveryPixelOfTheMaskColour) {
    Bitmap processed = MaskedTexture(9, 4);
    const Bitmap original = processed;
    Bitmap mask = test::Filled24(1, 1, {1, 2, 3}); // scratch from an earlier texture
    const Rgb colour = SplitMaskColor(processed, mask);
    EXPECT_EQ(colour, (Rgb{255, 0, 255}));
    EXPECT_EQ(processed, original.To24Bit());
    ASSERT_EQ(mask.Width(), 9);
    ASSERT_EQ(mask.Height(), 4);
    const Bitmap mask24 = mask.To24Bit();
    for (std::size_t i = 0; i < 36; ++i) {
        const Rgb expected = IsMaskedPixel(i) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        ASSERT_EQ(test::PixelAt(mask24, static_cast<int>(i % 9), static_cast<int>(i / 9)), expected)
            << i;
    }
}

TEST(SplitMaskColor, NeedsAPalettedImage) {
    Bitmap processed = test::Filled24(2, 2, {});
    Bitmap mask;
    EXPECT_THROW(SplitMaskColor(processed, mask), PelliscaError);
}

TEST(QuantizeMasked, MaskColourAtIndexZeroAfterThePostProcess) {
    for (auto [brightness, saturation] : {std::pair{50, 50}, {70, 50}, {50, 20}, {35, 90}}) {
        SCOPED_TRACE(testing::Message() << brightness << " " << saturation);
        Bitmap processed = MaskedTexture(32, 24);
        Bitmap mask;
        Rgb colour = SplitMaskColor(processed, mask);
        AdjustBrightness(processed, brightness);
        AdjustSaturation(processed, saturation);
        colour = AdjustSaturationColor(AdjustBrightnessColor(colour, brightness), saturation);
        QuantizeMasked(processed, mask, colour);

        ASSERT_EQ(processed.BitsPerPixel(), 8);
        ASSERT_EQ(processed.Width(), 32);
        const PaletteEntry& first = processed.Colors()[0];
        EXPECT_EQ((Rgb{first.R, first.G, first.B}), colour);
        for (std::size_t i = 0; i < processed.Pixels().size(); ++i) {
            if (IsMaskedPixel(i)) {
                ASSERT_EQ(processed.Pixels()[i], 0) << i;
            }
        }
    }
}

TEST(QuantizeMasked, UnmaskedPixelsKeepTheirColours) {
    // Few colours: every unmasked pixel finds its own colour among entries 1-255.
    Bitmap processed(4, 4, 8);
    processed.Colors()[0] = Magenta;
    processed.Colors()[1] = {10, 20, 30, 0};
    processed.Colors()[2] = {200, 100, 0, 0};
    processed.Pixels() = {0, 1, 2, 0, 1, 1, 2, 2, 0, 0, 0, 0, 2, 1, 2, 1};
    const Bitmap original = processed.To24Bit();
    Bitmap mask;
    const Rgb colour = SplitMaskColor(processed, mask);
    QuantizeMasked(processed, mask, colour);
    EXPECT_EQ(processed.To24Bit(), original);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(processed.Pixels()[i] == 0, original.Pixels()[i * 3 + 1] == 0) << i;
    }
}

TEST(QuantizeMasked, MaskOfAnotherSizeIsRefused) {
    Bitmap processed = test::Filled24(4, 4, {1, 2, 3});
    EXPECT_THROW(QuantizeMasked(processed, test::Filled24(4, 3, {}), {255, 0, 255}), PelliscaError);
}

// A true-colour image with the key colour, colours one step from it and
// black: only the key pixels take entry 0, in both qualities, even where the
// key colour would be the nearest entry.
TEST(QuantizeKeyed, OnlyTheKeyColourTakesEntryZero) {
    const Rgb key{255, 0, 255};
    const Rgb colours[] = {key, {254, 0, 255}, {255, 0, 254}, {0, 0, 0}, {255, 1, 255}};
    const int kinds[] = {0, 1, 2, 3, 0, 4, 0, 3, 2, 1, 0, 0, 3, 3, 4, 0};
    Bitmap image(4, 4, 24);
    for (std::size_t i = 0; i < 16; ++i) {
        const Rgb& c = colours[kinds[i]];
        image.Pixels()[i * 3] = c.R;
        image.Pixels()[i * 3 + 1] = c.G;
        image.Pixels()[i * 3 + 2] = c.B;
    }
    for (const PaletteQuality quality : {PaletteQuality::Classic, PaletteQuality::Fine}) {
        SCOPED_TRACE(quality == PaletteQuality::Fine ? "Fine" : "Classic");
        Bitmap processed = image;
        QuantizeKeyed(processed, KeyColourMask(image, key), key, quality);
        ASSERT_EQ(processed.BitsPerPixel(), 8);
        EXPECT_EQ(processed.Colors()[0], Magenta);
        for (std::size_t i = 0; i < 16; ++i) {
            const std::uint8_t index = processed.Pixels()[i];
            EXPECT_EQ(index == 0, kinds[i] == 0) << i;
            // Each other pixel finds an entry next to its colour (the
            // quantizers may merge the three colours one step from the key).
            const PaletteEntry& got = processed.Colors()[index];
            const Rgb& want = colours[kinds[i]];
            EXPECT_LE(
                std::abs(got.R - want.R) + std::abs(got.G - want.G) + std::abs(got.B - want.B), 2)
                << i;
            if (kinds[i] == 3) {
                EXPECT_EQ((Rgb{got.R, got.G, got.B}), want) << i;
            }
        }
        // No other entry is the key colour, so nothing else shows as a hole
        // through a colour match either.
        for (int e = 1; e < 256; ++e) {
            EXPECT_NE(processed.Colors()[e], Magenta) << e;
        }
    }
}

// Many colours near the key (dithered): still nothing but the key takes 0,
// and an image of the key colour alone is all index 0.
TEST(QuantizeKeyed, ManyColoursAndKeyOnly) {
    const Rgb key{0, 255, 0};
    Bitmap image(64, 64, 24);
    for (std::size_t i = 0; i < 64 * 64; ++i) {
        std::uint8_t* p = image.Pixels().data() + i * 3;
        p[0] = static_cast<std::uint8_t>((i * 7) % 5);
        p[1] = static_cast<std::uint8_t>(255 - (i * 13) % 9);
        p[2] = static_cast<std::uint8_t>((i * 3) % 251);
        if (i % 5 == 0) {
            p[0] = 0;
            p[1] = 255;
            p[2] = 0;
        }
    }
    const Bitmap mask = KeyColourMask(image, key);
    Bitmap processed = image;
    QuantizeKeyed(processed, mask, key);
    for (std::size_t i = 0; i < 64 * 64; ++i) {
        EXPECT_EQ(processed.Pixels()[i] == 0, mask.Pixels()[i] == 1) << i;
    }
    Bitmap keyOnly = test::Filled24(3, 2, key);
    QuantizeKeyed(keyOnly, KeyColourMask(keyOnly, key), key);
    EXPECT_EQ(keyOnly.Pixels(), std::vector<std::uint8_t>(6, 0));
    EXPECT_TRUE(HasKeyColour(image, key));
    EXPECT_FALSE(HasKeyColour(test::Filled24(2, 2, {0, 254, 0}), key));
    EXPECT_THROW(QuantizeKeyed(processed, test::Filled24(4, 3, {}), key), PelliscaError);
}

} // namespace
} // namespace pellisca
