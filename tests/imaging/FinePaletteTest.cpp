/*
 * Checks the fine palette route from the nearest-entry lookup through dithering and k-means
 * refinement to masked textures and mipmaps. The faster routines are compared with plain versions
 * written here, which search every entry and must agree exactly, ties included. The dithering
 * reference relies on FineNearest::Scan, so a fault there would show in both sides of that
 * comparison. Test images and palettes come from fixed seeds, which makes a failure repeatable.
 */
#include "imaging/FinePalette.h"

#include "fixtures/PixelHelpers.h"
#include "imaging/FineKMeans.h"
#include "imaging/FineMipMaps.h"
#include "imaging/MaskedPalette.h"
#include "imaging/OctreeQuantizer.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numeric>

namespace pellisca {
namespace {

using test::Image24;
using test::Pattern24;

// Builds 256 entries from a simple generator that relies on unsigned wrap-around; the same seed
// gives the same palette. The lowest byte of the state is left out, as the low bits of such a
// generator vary least. distinct must be at least 1, because the rest are copied by i % distinct:
// with 3, entry 5 repeats entry 2.
Palette RandomPalette(unsigned seed, int distinct) {
    Palette palette{};
    unsigned state = seed;
    for (int i = 0; i < 256; ++i) {
        if (i < distinct) {
            state = state * 1664525u + 1013904223u;
            palette[i] = {static_cast<std::uint8_t>(state >> 24),
                          static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), 0};
        } else {
            palette[i] = palette[static_cast<std::size_t>(i % distinct)]; // equals: lowest wins
        }
    }
    return palette;
}

// Sums the squared channel differences between each pixel and its nearest entry, without
// dithering, so two palettes can be compared by fit alone. The image must be 24-bit, as three
// bytes are read per pixel.
double PlainError(const Bitmap& image, const Palette& palette) {
    FineNearest nearest(palette);
    double sum = 0;
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width(); ++x, p += 3) {
            const PaletteEntry& e = palette[nearest.Find(p[0], p[1], p[2])];
            const int dr = p[0] - e.R, dg = p[1] - e.G, db = p[2] - e.B;
            sum += dr * dr + dg * dg + db * db;
        }
    }
    return sum;
}

// Find must give the same index as Scan, not merely an equally near colour. The palettes with 40,
// 3 and 1 colours are full of repeats, where a wrong choice among equals would show.
TEST(FineNearest, BoxesAnswerAsTheFullScan) {
    const struct {
        unsigned Seed;
        int Distinct;
    } cases[] = {{1, 256}, {7, 40}, {9, 3}, {11, 1}};
    for (const auto& c : cases) {
        FineNearest nearest(RandomPalette(c.Seed, c.Distinct));
        int wrong = 0;
        // The uneven steps and starts sample the cube without lining up with a regular grid.
        // Mismatches are counted, so a fault gives one failure for each palette instead of
        // thousands.
        for (int r = 0; r < 256; r += 5) {
            for (int g = 1; g < 256; g += 6) {
                for (int b = 2; b < 256; b += 7) {
                    wrong += nearest.Find(r, g, b) != nearest.Scan(r, g, b);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "palette " << c.Seed << " with " << c.Distinct << " colours";
    }
    // Ties go to the lowest index, also for entries in other boxes.
    Palette palette = RandomPalette(3, 256);
    palette[40] = {10, 10, 10, 0};
    palette[200] = {14, 10, 10, 0};
    palette[201] = {10, 10, 10, 0};
    FineNearest nearest(palette);
    // Entries 40 and 201 lie 2 below the red value and entry 200 lies 2 above, all at squared
    // distance 4, so the lowest index has to win.
    EXPECT_EQ(nearest.Find(12, 10, 10), 40);
    EXPECT_EQ(nearest.Find(10, 10, 10), 40);
}

// Floyd-Steinberg written plainly: whole error planes in sixteenths, each
// channel's error cut to its first four levels and a quarter of the rest
// before it is spread.
Bitmap ReferenceFine(const Bitmap& image, const Palette& palette) {
    const int w = image.Width(), h = image.Height();
    // One spare column on each side and one spare row below take the error spread past the edges,
    // so the loop needs no border checks. The x + 1 in the lookup skips the left spare column.
    std::vector<int> error(static_cast<std::size_t>((w + 2) * (h + 1) * 3), 0);
    auto at = [&](int x, int y, int c) -> int& {
        return error[static_cast<std::size_t>(((y * (w + 2)) + x + 1) * 3 + c)];
    };
    FineNearest nearest(palette);
    Bitmap out(w, h, 8);
    out.Colors() = palette;
    for (int y = 0; y < h; ++y) {
        // Rows run alternately left to right and right to left. The shares are placed by step, so
        // the 7 parts always go to the pixel visited next.
        const int step = y % 2 == 0 ? 1 : -1;
        for (int n = 0; n < w; ++n) {
            const int x = step > 0 ? n : w - 1 - n;
            int v[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 8 before the shift rounds sixteenths to the nearest level: a sum of 24
                // adds 2. The clamp keeps the value within a byte for the lookup.
                v[c] = std::clamp(image.Row(y)[x * 3 + c] + ((at(x, y, c) + 8) >> 4), 0, 255);
            }
            // Uses the full scan, so that this reference does not depend on the box search inside
            // the mapping it checks.
            const std::uint8_t k = nearest.Scan(v[0], v[1], v[2]);
            out.Row(y)[x] = k;
            const int chosen[3] = {palette[k].R, palette[k].G, palette[k].B};
            for (int c = 0; c < 3; ++c) {
                // The limit works on the size and the sign is put back afterwards, so errors up
                // and down are treated alike. An error of 25 becomes 4 + 21 / 4 = 9.
                const int whole = v[c] - chosen[c];
                const int size =
                    std::abs(whole) > 4 ? 4 + (std::abs(whole) - 4) / 4 : std::abs(whole);
                const int e = whole < 0 ? -size : size;
                // The shares 7, 3, 5 and 1 add up to 16, so the limited error is passed on whole.
                at(x + step, y, c) += e * 7;
                at(x - step, y + 1, c) += e * 3;
                at(x, y + 1, c) += e * 5;
                at(x + step, y + 1, c) += e;
            }
        }
    }
    return out;
}

TEST(MapToPaletteFine, DiffusesAsFloydSteinbergWithLimitedErrorAndTheExactLookup) {
    for (unsigned seed : {1u, 2u}) {
        const Bitmap image = Pattern24(37, 23, seed);
        // The second palette has 17 colours repeated up to 256 entries, so ties are tested in the
        // dithering as well.
        const Palette palette = RandomPalette(seed + 10, seed == 1 ? 256 : 17);
        const Bitmap mapped = MapToPaletteFine(image, palette);
        EXPECT_EQ(mapped.Pixels(), ReferenceFine(image, palette).Pixels()) << seed;
        EXPECT_EQ(mapped.Colors(), palette);
    }
    // A smooth grey ramp onto a palette of a few far greys, where errors go
    // past the knee; a flat grey between two far entries stays dithered.
    Palette greys{};
    for (int i = 0; i < 256; ++i) {
        // Gives the greys 0, 60, 120, 180 and 240, with 240 repeated in the remaining entries.
        const auto v = static_cast<std::uint8_t>(std::min(i, 4) * 60);
        greys[static_cast<std::size_t>(i)] = {v, v, v, 0};
    }
    Bitmap ramp(64, 8, 24);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::fill_n(ramp.Row(y) + x * 3, 3, static_cast<std::uint8_t>(x * 4));
        }
    }
    EXPECT_EQ(MapToPaletteFine(ramp, greys).Pixels(), ReferenceFine(ramp, greys).Pixels());
    Bitmap flat(32, 16, 24);
    std::fill(flat.Pixels().begin(), flat.Pixels().end(), std::uint8_t{85}); // 25 above entry 1
    const std::vector<std::uint8_t> flatMapped = MapToPaletteFine(flat, greys).Pixels();
    EXPECT_GT(std::count(flatMapped.begin(), flatMapped.end(), 2), 0)
        << "some error is still spread";
    // The whole error would give entry 2 for 25 / 60 of the pixels.
    EXPECT_GT(std::count(flatMapped.begin(), flatMapped.end(), 1), 512 * 35 / 60)
        << "less than the whole error";

    // Colours of the palette stay themselves, even two in one small cell.
    Palette palette = RandomPalette(5, 256);
    palette[3] = {100, 100, 100, 0};
    palette[4] = {101, 100, 100, 0};
    const Bitmap exact = Image24(2, 1, {{101, 100, 100}, {100, 100, 100}});
    // An exact hit leaves no error, so the first pixel cannot push the second off its own entry.
    EXPECT_EQ(MapToPaletteFine(exact, palette).Pixels(), (std::vector<std::uint8_t>{4, 3}));
}

// Lloyd rounds written plainly: every point against every entry.
std::vector<PaletteEntry> ReferenceKMeans(const std::vector<TColourPoint>& points,
                                          std::vector<PaletteEntry> entries, int rounds) {
    // Each round assigns the points, gives idle entries a costly point, then moves every used
    // entry to the mean of what it holds.
    const std::size_t k = entries.size();
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::uint64_t> count(k), r(k), g(k), b(k);
        std::vector<std::uint64_t> cost(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TColourPoint& p = points[i];
            // The start value lies above the largest possible distance, 3 * 255 * 255 = 195075.
            // The strict comparison below leaves a tie with the lowest index.
            int best = 0, bestDistance = 1 << 30;
            for (std::size_t j = 0; j < k; ++j) {
                const int dr = p.R - entries[j].R, dg = p.G - entries[j].G, db = p.B - entries[j].B;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) {
                    best = static_cast<int>(j);
                    bestDistance = d;
                }
            }
            // A point stands for Count pixels. Their channel sums are added rather than the
            // point's own colour, so the mean is that of the pixels.
            count[best] += p.Count;
            r[best] += p.SumR;
            g[best] += p.SumG;
            b[best] += p.SumB;
            cost[i] = p.Count * static_cast<std::uint64_t>(bestDistance);
        }
        std::vector<std::size_t> order(points.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Costliest points first. The sort must be stable: points of equal cost keep their order,
        // which decides what an idle entry receives.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return cost[x] > cost[y]; });
        std::size_t next = 0;
        for (std::size_t j = 0; j < k; ++j) {
            // Each idle entry takes a different point, and a point that costs nothing is not
            // handed out. The point is not taken away from its former entry, so it counts for both
            // in this round.
            if (count[j] == 0 && next < order.size() && cost[order[next]] > 0) {
                const TColourPoint& p = points[order[next++]];
                count[j] = p.Count;
                r[j] = p.SumR;
                g[j] = p.SumG;
                b[j] = p.SumB;
            }
        }
        bool moved = false;
        for (std::size_t j = 0; j < k; ++j) {
            // An entry that found no point keeps its colour; this also avoids a division by zero.
            if (count[j] == 0) {
                continue;
            }
            const PaletteEntry mean{static_cast<std::uint8_t>(RoundedMean(r[j], count[j])),
                                    static_cast<std::uint8_t>(RoundedMean(g[j], count[j])),
                                    static_cast<std::uint8_t>(RoundedMean(b[j], count[j])), 0};
            moved = moved || !(mean == entries[j]);
            entries[j] = mean;
        }
        // If no entry moved, another round would repeat this one exactly.
        if (!moved) {
            break;
        }
    }
    return entries;
}

// The refinement looks only at entries near a point's last one, and only at
// moved ones while that stayed: it must end where full searches end, round for
// round, with ties, idle entries (repeated starting colours) and a single one.
TEST(RefineByKMeans, EndsWhereFullSearchesEnd) {
    std::vector<TColourPoint> points;
    unsigned state = 5;
    // Draws a value from 0 to range - 1 out of the upper half of the state.
    const auto next = [&state](unsigned range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % range);
    };
    for (int i = 0; i < 600; ++i) {
        TColourPoint p;
        // Clusters around a few centres, so entries settle over many rounds.
        const int centre = next(6) * 40;
        p.R = std::clamp(centre + next(60) - 30, 0, 255);
        p.G = std::clamp(255 - centre + next(50) - 25, 0, 255);
        p.B = i % 7 == 0 ? 128 : next(256); // some points on one plane: ties
        p.Count = static_cast<std::uint64_t>(1 + next(20));
        // The sums match the point's colour exactly, as if all its pixels had that colour.
        p.SumR = p.Count * static_cast<std::uint64_t>(p.R);
        p.SumG = p.Count * static_cast<std::uint64_t>(p.G);
        p.SumB = p.Count * static_cast<std::uint64_t>(p.B);
        points.push_back(p);
    }
    for (const int colours : {1, 5, 24, 256}) {
        std::vector<PaletteEntry> start;
        for (int j = 0; j < colours; ++j) {
            // Only 13 starting colours exist, so 24 and 256 entries contain repeats. These lose
            // every tie to the lower index and begin idle.
            const TColourPoint& p = points[static_cast<std::size_t>(j % 13)]; // repeats: idle
            start.push_back({static_cast<std::uint8_t>(p.R), static_cast<std::uint8_t>(p.G),
                             static_cast<std::uint8_t>(p.B), 0});
        }
        // Low limits compare the entries while they are still moving, so a shortcut that is right
        // only at the end would be caught.
        for (const int rounds : {1, 2, 5, 40}) {
            EXPECT_EQ(RefineByKMeans(points, start, rounds), ReferenceKMeans(points, start, rounds))
                << colours << " colours, " << rounds << " rounds";
        }
    }
    // Without points the entries come back unchanged. No entries, or more than the 256 a byte can
    // index, are refused.
    EXPECT_EQ(RefineByKMeans({}, {{1, 2, 3, 0}}, 5), (std::vector<PaletteEntry>{{1, 2, 3, 0}}));
    EXPECT_THROW(RefineByKMeans(points, {}, 5), PelliscaError);
    EXPECT_THROW(RefineByKMeans(points, std::vector<PaletteEntry>(257), 5), PelliscaError);
}

TEST(FinePalette, RefinesTheOctreeAndKeepsFewColoursExact) {
    const Bitmap image = Pattern24(96, 80, 4);
    const std::vector<PaletteEntry> classic = QuantizePalette({&image}, 256, 8);
    const std::vector<PaletteEntry> fine = FinePalette({&image}, 256);
    ASSERT_EQ(fine.size(), 256u);
    EXPECT_EQ(FinePalette({&image}, 256), fine) << "same entries every run";
    Palette a{}, b{};
    std::copy(classic.begin(), classic.end(), a.begin());
    std::copy(fine.begin(), fine.end(), b.begin());
    // The refined palette must cut the octree's error by more than a tenth; merely being different
    // is not enough.
    EXPECT_LT(PlainError(image, b), PlainError(image, a) * 0.9);

    // An image of few colours keeps them exactly.
    const Bitmap few = Image24(4, 1, {{1, 2, 3}, {1, 2, 4}, {250, 0, 7}, {1, 2, 3}});
    EXPECT_EQ(FinePalette({&few}, 256), QuantizePalette({&few}, 256, 8));
    // Colours count in every image of a group; 8-bit images through their palette.
    Bitmap paletted(4, 1, 8);
    paletted.Colors()[1] = {9, 9, 9, 0};
    paletted.Pixels() = {0, 1, 1, 0};
    const std::vector<const Bitmap*> group{&image, &paletted};
    EXPECT_EQ(FinePalette(group, 16).size(), 16u);
}

TEST(FinePalette, MaskedTexturesKeepEntryZeroAsTheMask) {
    Bitmap processed = Pattern24(32, 16, 6);
    Bitmap mask(32, 16, 8);
    mask.Colors()[1] = {255, 255, 255, 0};
    for (int x = 0; x < 32; ++x) {
        // Marks one full row in the mask; the check below expects exactly these pixels at index 0.
        mask.Row(3)[x] = 1;
    }
    const Rgb maskColour{255, 0, 255};
    // Replaces the 24-bit image by an 8-bit one in place, which is why processed is read through
    // its palette afterwards.
    QuantizeMasked(processed, mask, maskColour, PaletteQuality::Fine);
    ASSERT_EQ(processed.BitsPerPixel(), 8);
    EXPECT_EQ(processed.Colors()[0], (PaletteEntry{255, 0, 255, 0}));
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(processed.Row(3)[x], 0);
    }
}

} // namespace
} // namespace pellisca

namespace pellisca {
namespace {

TEST(FineMipMaps, EveryLevelMappedFineFromTheTrueColourHalving) {
    const Bitmap image = test::Pattern24(32, 16, 8);
    const std::vector<PaletteEntry> entries = FinePalette({&image}, 256);
    Palette palette{};
    std::copy(entries.begin(), entries.end(), palette.begin());
    const TMipMaps mips = BuildMipMaps(image, 3, palette, PaletteQuality::Fine);
    ASSERT_EQ(mips.Mips.size(), 3u);
    EXPECT_EQ(mips.Mips[0].Pixels(), MapToPaletteFine(image, palette).Pixels());
    // The third level is halved twice in true colour and mapped once. Halving an already mapped
    // level would carry its dithering down the chain.
    EXPECT_EQ(mips.Mips[2].Pixels(),
              MapToPaletteFine(HalveBitmap(HalveBitmap(image)), palette).Pixels());
    // Classic is the classic chain; the checks are the same for both.
    EXPECT_EQ(BuildMipMaps(image, 3, palette, PaletteQuality::Classic).Mips,
              BuildMipMaps(image, 3, palette).Mips);
    // From 32 x 16 the height is down to 1 at the fifth level, and a sixth is refused.
    EXPECT_THROW(BuildMipMaps(image, 6, palette, PaletteQuality::Fine), PelliscaError);
    // The pixel at column 16, row 8, the middle of the image; its nearest entry is the colour
    // expected from MipZeroColor.
    const std::uint8_t* p = image.Row(8) + 16 * 3;
    const PaletteEntry& nearest = palette[FineNearest(palette).Scan(p[0], p[1], p[2])];
    EXPECT_EQ(MipZeroColor(image, palette, PaletteQuality::Fine),
              (TUtxColor{nearest.R, nearest.G, nearest.B, 0}));
}

} // namespace
} // namespace pellisca
