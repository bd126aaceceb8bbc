/*
 * Checks the mapping of images to a 256-entry palette with error diffusion, and the nearest-colour
 * searches beneath it. Distance is the sum of absolute channel differences, and the lowest index
 * wins a tie. The mapper asks a cache of cells, 8 values wide per channel, so an answer can depend
 * on which colour reached a cell first. Small cases are traced by hand, while larger ones are
 * compared with slow, plain versions of the scan and of the diffusion written here. Random input
 * comes from fixed seeds, so a failure repeats.
 */
#include "imaging/PaletteMapper.h"

#include "fixtures/PixelHelpers.h"
#include "imaging/OctreeQuantizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace pellisca {
namespace {

using test::Image24;

// Takes 1 to 256 colours: the filling loop copies from the entry before, so at least one must be
// there. The repeats cannot win a lookup, since an equal distance goes to the lower index; with
// {Black, White}, white is reported as 1 and not as 255.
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

// Reads Width bytes from the row, so it suits 8-bit images, where a pixel is one byte.
std::vector<std::uint8_t> Row(const Bitmap& image, int y) {
    return {image.Row(y), image.Row(y) + image.Width()};
}

const Rgb Black{0, 0, 0};
const Rgb White{255, 255, 255};

TEST(MapToPalette, PaletteColoursMapToThemselves) {
    std::vector<Rgb> pixels;
    // Neighbouring colours share their red and green cells: 0 and 1 have red 0 and 4, green 255
    // and 251. Blue differs by 64, or wraps from 192 to 0, and keeps them in separate cells.
    // Without that, the second of a pair would answer with the index of the first.
    for (int i = 0; i < 64; ++i) {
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
        // 37 has no common factor with 64, so every run of 64 pixels visits all 64 colours. Each
        // pixel matches its entry exactly, so no error is carried to spoil the next one.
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

TEST(MapToPalette, ErrorDiffusion) {
    // In the tie case the pixel's cell (1,1,1) holds no palette colour, so the answer comes from a
    // search and not from a seeded cell. In "flat grey" the first pixel becomes black with error
    // 100 and passes on 700 sixteenths, which makes the second 144 and therefore white. Its error
    // of -111 brings the third down to 51, black again.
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
    // Nearest searches without filling the cell: 23 is 51 away from entry 1 and 69 from black, yet
    // the Find below still gets to settle the cell with its own colour.
    EXPECT_EQ(lookup.Nearest(23, 23, 23), 1);
    EXPECT_EQ(lookup.Find(16, 16, 16), 0);
    // Answered from the cell that (16,16,16) has just filled with 0, although entry 1 is nearer to
    // this colour.
    EXPECT_EQ(lookup.Find(23, 23, 23), 0);

    // Same palette, with the queries in the other order. A new object is needed because the cell
    // of the first one is already settled.
    PaletteLookup reversed(palette);
    EXPECT_EQ(reversed.Find(23, 23, 23), 1);
    EXPECT_EQ(reversed.Find(16, 16, 16), 1);
}

TEST(PaletteLookup, NearestIsThePlainScan) {
    unsigned state = 7;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        return static_cast<std::uint8_t>(state >> 24);
    };
    for (int round = 0; round < 20; ++round) {
        Palette palette{};
        for (PaletteEntry& e : palette) {
            // Few distinct values, so equal distances are common.
            e = {static_cast<std::uint8_t>(next() & 0xF0), static_cast<std::uint8_t>(next() & 0xE0),
                 static_cast<std::uint8_t>(next() & 0xC0), 0};
        }
        const PaletteLookup lookup(palette);
        for (int probe = 0; probe < 500; ++probe) {
            const int r = next(), g = next(), b = next();
            int best = 0, bestDistance = 1 << 30;
            for (int i = 0; i < 256; ++i) {
                const int d = std::abs(r - palette[i].R) + std::abs(g - palette[i].G) +
                              std::abs(b - palette[i].B);
                // The strict comparison keeps the first of several equal entries, which is the tie
                // rule the lookup must follow.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            ASSERT_EQ(lookup.Nearest(r, g, b), best) << r << " " << g << " " << b;
        }
    }
}

// Reference answer for the tests below: looks at all 256 entries with no shortcut, and a later
// entry has to be strictly nearer to replace an earlier one.
int PlainNearest(const Palette& palette, int r, int g, int b) {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int d =
            std::abs(r - palette[i].R) + std::abs(g - palette[i].G) + std::abs(b - palette[i].B);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

TEST(NearestEntry, BoxesAnswerAsThePlainScan) {
    unsigned state = 99;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };
    struct PaletteCase {
        const char* Name;
        int Distinct;      // distinct colours, spread over the 256 entries
        std::uint8_t Mask; // channel bits kept: fewer bits, more equal distances
        int Span;          // colours drawn from 0..Span-1 per channel
    };
    // The coarse case leaves 8 values per channel. The crowded corner keeps all entries within
    // 0..23, so they fall into one box of 32 values per side, while probes from elsewhere have to
    // find their way to it.
    const PaletteCase cases[] = {
        {"all different", 256, 0xFF, 256}, {"duplicates", 40, 0xFF, 256},
        {"coarse values", 256, 0xE0, 256}, {"one colour", 1, 0xFF, 256},
        {"two colours", 2, 0xFF, 256},     {"crowded corner", 256, 0xFF, 24},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<PaletteEntry> distinct(static_cast<std::size_t>(c.Distinct));
        for (PaletteEntry& e : distinct) {
            e = {static_cast<std::uint8_t>((next() % c.Span) & c.Mask),
                 static_cast<std::uint8_t>((next() % c.Span) & c.Mask),
                 static_cast<std::uint8_t>((next() % c.Span) & c.Mask), 0};
        }
        Palette palette{};
        for (int i = 0; i < 256; ++i) {
            // The first Distinct entries take the drawn colours in order, and the rest repeat them
            // at random, so a repeat has to lose to its lower index.
            palette[i] = distinct[i < c.Distinct ? i : next() % c.Distinct];
        }
        NearestEntry nearest(palette);
        // Random colours, colours on the corners and edges of the boxes, where
        // an entry left out would show, and colours near palette entries, so
        // that boxes are searched again after they were built.
        const auto edge = [&next] { return (next() & 0xE0) | ((next() & 1) != 0 ? 31 : 0); };
        for (int probe = 0; probe < 9000; ++probe) {
            int r = next(), g = next(), b = next();
            if (probe % 3 == 1) {
                r = edge();
                // Even probes put all three channels on a box boundary, a corner. Odd ones keep
                // the random green drawn above, which gives a point on an edge.
                g = probe % 2 == 0 ? edge() : g;
                b = edge();
            } else if (probe % 3 == 2) {
                // A byte is always a valid index into the 256 entries. Each channel then moves by
                // -10 to 10, and the clamp keeps it within 0..255.
                const PaletteEntry& e = palette[next()];
                r = std::clamp(e.R + next() % 21 - 10, 0, 255);
                g = std::clamp(e.G + next() % 21 - 10, 0, 255);
                b = std::clamp(e.B + next() % 21 - 10, 0, 255);
            }
            const int expected = PlainNearest(palette, r, g, b);
            ASSERT_EQ(nearest.Find(r, g, b), expected) << r << " " << g << " " << b;
            ASSERT_EQ(nearest.Scan(r, g, b), expected) << r << " " << g << " " << b;
        }
    }
}

// Distances near 255, where the boxes' byte distances saturate, and ties there.
TEST(NearestEntry, FarColoursAnswerAsThePlainScan) {
    Palette palette{};
    for (PaletteEntry& e : palette) {
        e = {255, 255, 255, 0};
    }
    palette[3] = {0, 0, 0, 0};
    palette[7] = {170, 170, 170, 0};
    // A second black after entry 3, which must not be reported in its place.
    palette[9] = {0, 0, 0, 0};
    const struct {
        int R, G, B;
        int Expected;
    } cases[] = {
        {85, 85, 85, 3},  // 255 from black and from grey: the lower index
        {85, 85, 84, 3},  // 254 from black, 256 from grey
        {85, 85, 86, 7},  // 256 from black, 254 from grey
        {255, 0, 0, 3},   // 255 from black, 425 from grey, 510 from white
        {127, 127, 1, 3}, // 255 from black and from grey
        {128, 128, 0, 7}, // 256 from black, 254 from grey
        {0, 0, 255, 3},   // 255 from black, 425 from grey
        {0, 0, 254, 3},   // 254 from black
    };
    NearestEntry nearest(palette);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.R << " " << c.G << " " << c.B);
        // Checks the hand-worked value against the plain scan first, so a wrong expectation can be
        // told apart from a wrong search.
        EXPECT_EQ(PlainNearest(palette, c.R, c.G, c.B), c.Expected);
        EXPECT_EQ(nearest.Find(c.R, c.G, c.B), c.Expected);
        EXPECT_EQ(nearest.Scan(c.R, c.G, c.B), c.Expected);
    }
    // 256 from the first entry and 255 from a later one: the later one.
    palette[7] = {255, 0, 0, 0};
    NearestEntry red(palette);
    EXPECT_EQ(PlainNearest(palette, 128, 128, 0), 7);
    EXPECT_EQ(red.Find(128, 128, 0), 7);
}

TEST(NearestEntry, SharedByImagesMapsAsAFreshOne) {
    const Bitmap other = test::Pattern24(40, 30, 5);
    const std::vector<PaletteEntry> found = QuantizePalette({&other}, 256, 8);
    Palette palette{};
    std::copy(found.begin(), found.end(), palette.begin());
    // One object serves all the images below. Since the first colour to reach a cell decides its
    // answer, cells kept from an earlier image could change a later one, and the comparison with a
    // fresh mapping would show it.
    NearestEntry shared(palette);
    for (auto [w, h] : {std::pair{64, 48}, {32, 24}, {7, 5}, {1, 1}}) {
        const Bitmap image = test::Pattern24(w, h, static_cast<unsigned>(w + h));
        const Bitmap out = MapToPalette(image, shared);
        EXPECT_EQ(out.Pixels(), MapToPalette(image, palette).Pixels()) << w << "x" << h;
        EXPECT_EQ(out.Colors(), palette);
    }
}

// Error diffusion written plainly: a whole-image error array, the cache as a map.
std::vector<std::uint8_t> PlainMap(const Bitmap& image, const Palette& palette) {
    const int w = image.Width(), h = image.Height();
    std::vector<int> error(static_cast<std::size_t>(w) * h * 3, 0);
    std::map<int, int> cache;
    const auto cellOf = [](int r, int g, int b) {
        return (r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3);
    };
    for (int i = 0; i < 256; ++i) {
        // emplace leaves an existing key alone, so the first palette entry in a cell keeps it.
        cache.emplace(cellOf(palette[i].R, palette[i].G, palette[i].B), i);
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Even rows run left to right and odd rows right to left; dir also mirrors the spreading,
        // so "ahead" means the next pixel to be visited.
        const int dir = y % 2 == 0 ? 1 : -1;
        for (int n = 0; n < w; ++n) {
            const int x = dir == 1 ? n : w - 1 - n;
            int v[3];
            for (int c = 0; c < 3; ++c) {
                const int e = error[(static_cast<std::size_t>(y) * w + x) * 3 + c];
                v[c] = std::clamp(
                    image.Row(y)[x * 3 + c] + static_cast<int>(std::floor((e + 8) / 16.0)), 0, 255);
            }
            const int cell = cellOf(v[0], v[1], v[2]);
            if (!cache.count(cell)) {
                int best = 0, bestDistance = 1 << 30;
                for (int i = 0; i < 256; ++i) {
                    const int d = std::abs(v[0] - palette[i].R) + std::abs(v[1] - palette[i].G) +
                                  std::abs(v[2] - palette[i].B);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                cache[cell] = best;
            }
            const int index = cache[cell];
            out[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(index);
            const int chosen[3] = {palette[index].R, palette[index].G, palette[index].B};
            const auto spread = [&](int tx, int ty, int weight, int c, int e) {
                // Shares that fall off the left, right or bottom edge are dropped, not given to
                // another pixel. The row above is not tested because ty is y or y + 1.
                if (tx >= 0 && tx < w && ty < h) {
                    error[(static_cast<std::size_t>(ty) * w + tx) * 3 + c] += e * weight;
                }
            };
            for (int c = 0; c < 3; ++c) {
                // Measured from the clamped value, so whatever the clamp cut off is not passed on.
                // The four weights add up to 16, which hands on the whole remaining error inside
                // the image.
                const int e = v[c] - chosen[c];
                spread(x + dir, y, 7, c, e);
                spread(x - dir, y + 1, 3, c, e);
                spread(x, y + 1, 5, c, e);
                spread(x + dir, y + 1, 1, c, e);
            }
        }
    }
    return out;
}

TEST(MapToPalette, MatchesPlainErrorDiffusion) {
    // A single column has no neighbour ahead and a single row none below, so each leaves out some
    // of the shares. The odd widths and heights vary where the last row ends.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {31, 17}, {64, 40}};
    for (auto [w, h] : sizes) {
        const Bitmap image = test::Pattern24(w, h, static_cast<unsigned>(w * 100 + h));
        for (int colours : {2, 16, 256}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << ", " << colours << " colours");
            const Bitmap other = test::Pattern24(23, 19, 4);
            const std::vector<PaletteEntry> found = QuantizePalette({&other}, colours, 8);
            Palette palette{};
            for (int i = 0; i < 256; ++i) {
                // Fills the palette up with the last colour found, which needs at least one
                // colour: for an empty result, size() - 1 would wrap round.
                palette[i] = found[std::min<std::size_t>(i, found.size() - 1)];
            }
            EXPECT_EQ(MapToPalette(image, palette).Pixels(), PlainMap(image, palette));
        }
    }
}

TEST(MapToPalette, ClampsBeforeTheLookup) {
    // White next to white on a palette without white: the error (255 - 250)
    // pushes the second pixel above 255; clamped, it is again 5 from entry 1.
    const Bitmap out =
        MapToPalette(Image24(3, 1, {White, White, White}), MakePalette({Black, {250, 250, 250}}));
    // The carried 5 * 7 = 35 sixteenths round to 2, making 257. Unclamped, 257 >> 3 is 32, one
    // past the last cell of a channel.
    EXPECT_EQ(Row(out, 0), (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(MapToPalette, OtherFormatsAndEmptyImages) {
    Bitmap paletted(4, 2, 8);
    paletted.Colors()[3] = {255, 255, 255, 0};
    // Index 3 must come out as 1: the source is read through its own colours, and its indices have
    // no meaning in the new palette.
    paletted.Pixels() = {3, 0, 3, 0, 0, 3, 0, 3};
    const Palette palette = MakePalette({Black, White});
    const Bitmap out = MapToPalette(paletted, palette);
    EXPECT_EQ(out.Pixels(), (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 1, 0, 1}));

    // An empty source gives no pixels, but the result still has the 8-bit format and the palette.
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
        // Walks both buffers by pixel number, three bytes in the source for one in the result,
        // which relies on rows without padding.
        for (std::size_t i = 0; i < out.Pixels().size(); ++i) {
            in += image.Pixels()[i * 3 + c];
            const PaletteEntry& e = palette[out.Pixels()[i]];
            mapped += c == 0 ? e.R : (c == 1 ? e.G : e.B);
        }
        const double count = static_cast<double>(out.Pixels().size());
        // A tolerance is needed because the error dropped at the borders and by clamping is lost
        // from the sum.
        EXPECT_NEAR(static_cast<double>(in) / count, static_cast<double>(mapped) / count, 0.5) << c;
    }
}

} // namespace
} // namespace pellisca
