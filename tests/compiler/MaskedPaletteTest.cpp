/*
 * Checks how a paletted texture with a mask colour is turned into a new palette that keeps entry 0
 * for the mask. SplitMaskColor runs first: it returns the colour of entry 0, expands the texture
 * to 24 bits and fills a mask image. The colour adjustments may follow, and QuantizeMasked then
 * uses the mask and the colour to make the texture paletted again. The tests follow that order and
 * also cover input of the wrong depth or size.
 */
#include "compiler/MaskedPalette.h"

#include "PixelHelpers.h"
#include "compiler/ColorAdjust.h"
#include "platform/Error.h"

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
        // Of every six pixels the first uses entry 0 and the fourth entry 7. The others use
        // entries 20 to 219, none of which is magenta, so the masked pixels are known exactly.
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
        // White marks a masked pixel and black an unmasked one. The mask is read through To24Bit,
        // so the test does not depend on its bit depth.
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
        // The mask colour goes through the same adjustments in the same order as the pixels,
        // brightness before saturation, so entry 0 ends up with the adjusted colour and not the
        // original magenta.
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
        // Magenta is the only one of the three colours with green 0, so the green byte tells which
        // pixels were masked. The check works both ways: an unmasked pixel must not land on index
        // 0 either.
        EXPECT_EQ(processed.Pixels()[i] == 0, original.Pixels()[i * 3 + 1] == 0) << i;
    }
}

TEST(QuantizeMasked, MaskOfAnotherSizeIsRefused) {
    Bitmap processed = test::Filled24(4, 4, {1, 2, 3});
    EXPECT_THROW(QuantizeMasked(processed, test::Filled24(4, 3, {}), {255, 0, 255}), PelliscaError);
}

} // namespace
} // namespace pellisca
