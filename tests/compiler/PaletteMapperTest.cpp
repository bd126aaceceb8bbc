#include "compiler/PaletteMapper.h"

#include "PixelHelpers.h"
#include "compiler/OctreeQuantizer.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::Image24;

// Takes 1 to 256 colours: the filling loop copies the entry before it, so the list must not be
// empty.
Palette MakePalette(std::initializer_list<Rgb> colours) {
    Palette palette{};
    int i = 0;
    for (Rgb c : colours) {
        palette[i++] = {c.R, c.G, c.B, 0};
    }
    // The rest repeats the last colour, as the quantizer leaves it.
    for (; i < 256; ++i) {
        palette[i] = palette[i - 1];
    }
    return palette;
}

// For 8-bit images only, where a row has one byte per pixel.
std::vector<std::uint8_t> Row(const Bitmap& image, int y) {
    return {image.Row(y), image.Row(y) + image.Width()};
}

const Rgb Black{0, 0, 0};
const Rgb White{255, 255, 255};

TEST(MapToPalette, PaletteColoursMapToThemselves) {
    std::vector<Rgb> pixels;
    for (int i = 0; i < 64; ++i) {
        // Each colour needs a cell of its own, or it would get the index of another entry.
        // Neighbours such as (0,255,0) and (4,251,64) share their red and green cells, so the blue
        // step of 64 separates them.
        pixels.push_back({static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(255 - i * 4),
                          static_cast<std::uint8_t>(i * 64 % 256)});
    }
    Palette palette{};
    for (int i = 0; i < 64; ++i) {
        palette[i] = {pixels[i].R, pixels[i].G, pixels[i].B, 0};
    }
    for (int i = 64; i < 256; ++i) {
        palette[i] = palette[63];
    }
    std::vector<Rgb> image;
    for (int i = 0; i < 64 * 4; ++i) {
        // 37 is odd, so each run of 64 pixels visits all 64 colours. They match the palette
        // exactly, so no error is passed on to disturb the next pixel.
        image.push_back(pixels[(i * 37) % 64]);
    }
    const Bitmap out = MapToPalette(Image24(16, 16, image), palette);
    ASSERT_EQ(out.BitsPerPixel(), 8);
    EXPECT_EQ(out.Colors(), palette);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(out.Pixels()[i], (i * 37) % 64) << i;
    }
}

struct MapCase {
    const char* Name;
    int Width, Height;
    std::vector<Rgb> Pixels;
    Palette Colours;
    std::vector<std::uint8_t> Expected;
};

// Flat grey in numbers: the first pixel takes black with error 100, which adds 700 sixteenths, or
// 44, to the second. That one is 144 and takes white; its error of -111 adds -777 sixteenths, or
// -49, leaving 51 for the third, which takes black. The second row starts at the right with 109,
// then 129, then 55, giving black, white, black.
TEST(MapToPalette, ErrorDiffusion) {
    const MapCase cases[] = {
        // Sum of absolute differences, not distance: (60,0,0) is 60 away,
        // (25,25,25) 75 (but nearer in Euclidean terms).
        {"nearest by absolute differences",
         1,
         1,
         {Black},
         MakePalette({{60, 0, 0}, {25, 25, 25}}),
         {0}},
        {"lowest index among equals",
         1,
         1,
         {{10, 10, 10}},
         MakePalette({{0, 10, 10}, {20, 10, 10}, {10, 0, 10}}),
         {0}},
        // A grey of 100 on black and white, traced by hand: errors carried in
        // sixteenths, 7 ahead, 3 / 5 / 1 below.
        {"flat grey",
         3,
         2,
         std::vector<Rgb>(6, {100, 100, 100}),
         MakePalette({Black, White}),
         {0, 1, 0, 0, 1, 0}},
        // The second row runs right to left: from the left it would be 0, 1, 0.
        {"serpentine second row",
         3,
         2,
         {Black, Black, Black, {120, 120, 120}, {130, 130, 130}, {140, 140, 140}},
         MakePalette({Black, White}),
         {0, 0, 0, 1, 0, 1}},
        // A palette colour's cell answers its first entry: (7,7,7) shares the
        // cell of (0,0,0), entered first, though it is in the palette itself.
        {"seeded cell", 1, 1, {{7, 7, 7}}, MakePalette({Black, {7, 7, 7}}), {0}},
        {"seeded cell, other order", 1, 1, {Black}, MakePalette({{7, 7, 7}, Black}), {0}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bitmap out = MapToPalette(Image24(c.Width, c.Height, c.Pixels), c.Colours);
        ASSERT_EQ(out.Width(), c.Width);
        ASSERT_EQ(out.Height(), c.Height);
        EXPECT_EQ(out.Pixels(), c.Expected);
    }
}

TEST(PaletteLookup, EmptyCellKeepsItsFirstAnswer) {
    // Cell (2,2,2) holds 16-23 per channel and no palette colour.
    const Palette palette = MakePalette({Black, {40, 40, 40}});
    PaletteLookup lookup(palette);
    // Nearest ignores the cells: (23,23,23) is 51 from entry 1 and 69 from black. Find on
    // (16,16,16), 48 from black and 72 from entry 1, then fixes 0 for the whole cell.
    EXPECT_EQ(lookup.Nearest(23, 23, 23), 1);
    EXPECT_EQ(lookup.Find(16, 16, 16), 0);
    EXPECT_EQ(lookup.Find(23, 23, 23), 0);

    // A new lookup is needed, because Find has already filled the cell in the first one. Asked in
    // the other order, the cell keeps 1 even for (16,16,16).
    PaletteLookup reversed(palette);
    EXPECT_EQ(reversed.Find(23, 23, 23), 1);
    EXPECT_EQ(reversed.Find(16, 16, 16), 1);
}

// The first pixel passes on 5 * 7 = 35 sixteenths, rounded to 2, so without the clamp the second
// would be 257, outside the range of cells.
TEST(MapToPalette, ClampsBeforeTheLookup) {
    // White next to white on a palette without white: the error (255 - 250)
    // pushes the second pixel above 255; clamped, it is again 5 from entry 1.
    const Bitmap out =
        MapToPalette(Image24(3, 1, {White, White, White}), MakePalette({Black, {250, 250, 250}}));
    EXPECT_EQ(Row(out, 0), (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(MapToPalette, OtherFormatsAndEmptyImages) {
    Bitmap paletted(4, 2, 8);
    // Source index 3 is white and must come out as 1, its index in the new palette. Index 0 is
    // left at its initial black.
    paletted.Colors()[3] = {255, 255, 255, 0};
    paletted.Pixels() = {3, 0, 3, 0, 0, 3, 0, 3};
    const Palette palette = MakePalette({Black, White});
    const Bitmap out = MapToPalette(paletted, palette);
    EXPECT_EQ(out.Pixels(), (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 1, 0, 1}));

    // An empty image still yields an 8-bit result that carries the palette.
    const Bitmap empty = MapToPalette(Bitmap(), palette);
    EXPECT_EQ(empty.BitsPerPixel(), 8);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Colors(), palette);
}

TEST(MapToPalette, QuantizedPaletteOfAPhotoKeepsTheAverage) {
    const Bitmap image = test::Pattern24(96, 64, 11);
    const std::vector<PaletteEntry> found = QuantizePalette({&image}, 256, 8);
    Palette palette{};
    std::copy(found.begin(), found.end(), palette.begin());
    const Bitmap out = MapToPalette(image, palette);
    // Error diffusion keeps each channel's mean within a fraction of a step.
    for (int c = 0; c < 3; ++c) {
        long long in = 0, mapped = 0;
        // Totals run over 6144 pixels. Errors dropped at the borders or cut by the clamp can shift
        // the mean, so the two agree within half a step and need not be equal.
        for (std::size_t i = 0; i < out.Pixels().size(); ++i) {
            in += image.Pixels()[i * 3 + c];
            const PaletteEntry& e = palette[out.Pixels()[i]];
            mapped += c == 0 ? e.R : (c == 1 ? e.G : e.B);
        }
        const double count = static_cast<double>(out.Pixels().size());
        EXPECT_NEAR(static_cast<double>(in) / count, static_cast<double>(mapped) / count, 0.5) << c;
    }
}

} // namespace
} // namespace pellisca
