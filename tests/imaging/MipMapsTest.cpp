/*
 * Checks how a chain of mip levels is made from one image and one palette: the true-colour image
 * is halved from level to level, and each result is mapped onto the same palette. Small images
 * whose colours follow from the pixel position show which source pixel a level keeps. The chain is
 * also compared with halving and mapping done one level at a time, and impossible level counts and
 * empty images must throw.
 */
#include "imaging/MipMaps.h"

#include "fixtures/PixelHelpers.h"
#include "imaging/FineMipMaps.h"
#include "imaging/FinePalette.h"
#include "imaging/OctreeQuantizer.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Filled24;
using test::PixelAt;

// Sixteen colours in distinct cells of the mapper's cache; the other entries
// repeat entry 0, so an image of these colours maps without error.
Palette SixteenColours() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        // Entry 6 becomes (128, 64, 128) and entry 9 (64, 128, 128). Entries 16 to 255 equal entry
        // 0, so a pixel of (0, 0, 128) has many exact matches, and the tests expect the lowest
        // index, 0.
        const int c = i < 16 ? i : 0;
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>((c % 4) * 64),
                                                static_cast<std::uint8_t>((c / 4) * 64), 128, 0};
    }
    return palette;
}

int IndexAt(int x, int y) {
    // Within a 2 x 2 block the four indices differ by 0, 3, 5 and 8 from the top left one, so a
    // level that kept the wrong pixel of a block would show a wrong index.
    return (x * 3 + y * 5) % 16;
}

Bitmap IndexedImage(int width, int height, const Palette& palette) {
    Bitmap image(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const PaletteEntry& e = palette[static_cast<std::size_t>(IndexAt(x, y))];
            std::uint8_t* p = image.Row(y) + x * 3;
            p[0] = e.R;
            p[1] = e.G;
            p[2] = e.B;
        }
    }
    return image;
}

TEST(MipMapsTest, FloorLog2IsTheHighestSetBit) {
    // The pair 255 and 256 pins the step from 7 to 8 at the power of two.
    const std::pair<int, int> cases[] = {{1, 0},   {2, 1},   {3, 1},     {200, 7},
                                         {256, 8}, {255, 7}, {16384, 14}};
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(FloorLog2(n), expected) << n;
    }
}

TEST(MipMapsTest, HalvingKeepsOnePixelOfEachBlockWithoutAveraging) {
    Bitmap image(5, 3, 24);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* p = image.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(x * 50);
            p[1] = static_cast<std::uint8_t>(y * 100);
            p[2] = 7;
        }
    }
    // 5 x 3 becomes 2 x 1: the odd last column and row are dropped. Pixel (1, 0) comes from (2, 0)
    // and has red 100, where an average of its block would give red 125 and green 50.
    const Bitmap half = HalveBitmap(image);
    ASSERT_EQ(half.Width(), 2);
    ASSERT_EQ(half.Height(), 1);
    EXPECT_EQ(PixelAt(half, 0, 0), (Rgb{0, 0, 7}));
    EXPECT_EQ(PixelAt(half, 1, 0), (Rgb{100, 0, 7}));
}

TEST(MipMapsTest, EveryLevelIsTheHalvedTrueColourImageMappedOntoThePalette) {
    const Palette palette = SixteenColours();
    const TMipMaps mips = BuildMipMaps(IndexedImage(8, 4, palette), 3, palette);
    EXPECT_EQ(mips.Entries, palette);
    ASSERT_EQ(mips.Mips.size(), 3u);
    const int sizes[3][2] = {{8, 4}, {4, 2}, {2, 1}};
    for (int level = 0; level < 3; ++level) {
        const Bitmap& mip = mips.Mips[static_cast<std::size_t>(level)];
        ASSERT_EQ(mip.Width(), sizes[level][0]);
        ASSERT_EQ(mip.Height(), sizes[level][1]);
        ASSERT_EQ(mip.BitsPerPixel(), 8);
        EXPECT_EQ(mip.Colors(), palette);
        // Halving keeps the top left pixel of each block, so level n shows each 2^n-th source
        // pixel. At level 2, pixel (1, 0) is source pixel (4, 0), index 12.
        const int step = 1 << level;
        for (int y = 0; y < mip.Height(); ++y) {
            for (int x = 0; x < mip.Width(); ++x) {
                EXPECT_EQ(mip.Row(y)[x], IndexAt(x * step, y * step))
                    << "level " << level << " at " << x << "," << y;
            }
        }
    }
}

// The chain keeps one lookup for its levels; each level must still come out
// as a mapping of its own, for both qualities, images of many colours (the
// mapper's cache answers a cell by the first colour that falls into it, which
// differs from level to level) and 8-bit sources.
TEST(MipMapsTest, TheChainMapsEachLevelAsAMappingOfItsOwn) {
    const struct {
        int Width, Height, Count;
        unsigned Seed;
        int Colours;
    } cases[] = {{64, 64, 7, 1, 256}, {96, 48, 5, 2, 40}, {40, 40, 6, 3, 7}};
    for (const auto& c : cases) {
        const Bitmap image = test::Pattern24(c.Width, c.Height, c.Seed);
        for (const PaletteQuality quality : {PaletteQuality::Classic, PaletteQuality::Fine}) {
            const std::vector<PaletteEntry> entries = QuantizePalette({&image}, c.Colours, quality);
            // The quantizer may be asked for as few as 7 colours; the entries that the copy
            // doesn't reach keep their default value.
            Palette palette{};
            std::copy(entries.begin(), entries.end(), palette.begin());
            const TMipMaps mips = BuildMipMaps(image, c.Count, palette, quality);
            ASSERT_EQ(mips.Mips.size(), static_cast<std::size_t>(c.Count));
            // The reference halves the true-colour image itself, never a mapped level, so palette
            // errors can't build up from one level to the next.
            Bitmap level = image;
            for (int i = 0; i < c.Count; ++i) {
                EXPECT_EQ(mips.Mips[static_cast<std::size_t>(i)].Pixels(),
                          MapToPalette(level, palette, quality).Pixels())
                    << "seed " << c.Seed << " level " << i << " quality "
                    << static_cast<int>(quality);
                // This also runs after the last level, where the result goes unused, so
                // HalveBitmap has to accept the 1 x 1 image that ends the 64 x 64 and 40 x 40
                // chains.
                level = HalveBitmap(level);
            }
            // An 8-bit source maps as its 24-bit form.
            const Bitmap paletted = MapToPalette(image, palette, quality);
            EXPECT_EQ(BuildMipMaps(paletted, c.Count, palette, quality).Mips,
                      BuildMipMaps(paletted.To24Bit(), c.Count, palette, quality).Mips);
        }
    }
}

TEST(MipMapsTest, LevelCountsOfThePreparedSizes) {
    const Palette palette = SixteenColours();
    struct Case {
        int Width, Height, Count, LastWidth, LastHeight;
    };
    const Case cases[] = {
        {256, 256, 9, 1, 1}, {256, 128, 8, 2, 1}, {200, 200, 8, 1, 1}, {256, 256, 1, 256, 256}};
    for (const auto& c : cases) {
        const TMipMaps mips =
            BuildMipMaps(Filled24(c.Width, c.Height, {64, 0, 128}), c.Count, palette);
        ASSERT_EQ(mips.Mips.size(), static_cast<std::size_t>(c.Count));
        // Each side is halved and rounded down: 200, 100, 50, 25, 12, 6, 3, 1 makes eight levels,
        // while 256 x 128 is at 2 x 1 after eight.
        EXPECT_EQ(mips.Mips.back().Width(), c.LastWidth);
        EXPECT_EQ(mips.Mips.back().Height(), c.LastHeight);
        // The fill colour is exactly entry 1, so the smallest level must still hold index 1.
        EXPECT_EQ(mips.Mips.back().Row(0)[0], 1);
    }
}

TEST(MipMapsTest, ImpossibleCountsAndEmptyImagesAreRefused) {
    const Palette palette = SixteenColours();
    const Bitmap image = Filled24(256, 128, {0, 0, 128});
    // The shorter side sets the limit: 128 reaches 1 at the eighth level, so a ninth is refused.
    EXPECT_THROW(BuildMipMaps(image, 9, palette), PelliscaError);
    EXPECT_THROW(BuildMipMaps(image, 0, palette), PelliscaError);
    EXPECT_THROW(BuildMipMaps(Bitmap(0, 0, 24), 1, palette), PelliscaError);
    EXPECT_THROW(MipZeroColor(Bitmap(0, 0, 24), palette), PelliscaError);
}

TEST(MipMapsTest, AnEightBitImageIsReadThroughItsColours) {
    const Palette palette = SixteenColours();
    Bitmap image(4, 4, 8);
    image.Colors() = palette;
    // Index 6 stands for (128, 64, 128) in the image's own colours, which are the target palette
    // here, so mapping must lead back to 6.
    for (auto& index : image.Pixels()) {
        index = 6;
    }
    const TMipMaps mips = BuildMipMaps(image, 3, palette);
    for (const Bitmap& mip : mips.Mips) {
        for (const std::uint8_t index : mip.Pixels()) {
            EXPECT_EQ(index, 6);
        }
    }
}

TEST(MipMapsTest, MipZeroIsOnePixelOfTheImageMappedNotAnAverage) {
    const Palette palette = SixteenColours();
    Bitmap image = Filled24(4, 4, {200, 10, 10});
    // Pixel (2, 2) differs from the other fifteen. An average would be near (191, 17, 17) and map
    // to entry 3, (192, 0, 128), and the top left pixel is just as far from the expected colour.
    std::uint8_t* centre = image.Row(2) + 2 * 3;
    centre[0] = 60;
    centre[1] = 130;
    centre[2] = 120;
    // Entry 9 is (64, 128, 128); the alpha byte is 0.
    EXPECT_EQ(MipZeroColor(image, palette), (TUtxColor{64, 128, 128, 0}));
    EXPECT_EQ(MipZeroColor(Filled24(1, 1, {0, 190, 128}), palette), (TUtxColor{0, 192, 128, 0}));
}

} // namespace
} // namespace pellisca
