/*
 * Makes one palette for a set of images and maps images onto a palette, at plain or fine quality.
 * The fine palette starts from the octree quantizer's entries. If the images hold more colours
 * than asked for, or colours too close for the histogram to tell apart, it then moves those
 * entries by k-means rounds over a histogram of the images' colours. Fine mapping goes through a
 * FineLookup, which gives the exact nearest entry.
 */
#include "compiler/FinePalette.h"

#include "compiler/ErrorDiffusion.h"
#include "compiler/FineLookup.h"
#include "compiler/OctreeQuantizer.h"
#include "compiler/PaletteMapper.h"
#include "platform/Error.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace pellisca {

namespace {

// An upper limit: Refine stops sooner when a round moves no entry.
constexpr int KMeansRounds = 8;

// The images' colours at 6 bits per channel: per cell the pixel count, the
// channel sums and whether it holds more than one exact colour.
class ColourHistogram {
public:
    // The rounded mean is what gets matched to an entry, while the exact sums feed the entry's new
    // mean, so the rounding of cells does not build up.
    struct TPoint {
        int R = 0, G = 0, B = 0; // the cell's mean, rounded
        std::uint64_t Count = 0;
        std::uint64_t SumR = 0, SumG = 0, SumB = 0;
    };

    // Borrows this thread's cells and sizes them on first use to 2^18, one for each 18-bit key.
    // Only one histogram may live on a thread at a time, since a second would count into the same
    // cells.
    ColourHistogram() : cells_(SpareCells()) {
        if (cells_.empty()) {
            cells_.resize(std::size_t{1} << 18);
        }
    }
    // Hands the (cleared) cells back to this thread for the next histogram:
    // clearing the used cells is cheaper than a fresh 10 MB block.
    ~ColourHistogram() {
        // A key enters used_ only when its cell goes from empty to counted, so each used cell is
        // cleared once.
        for (std::uint32_t key : used_) {
            cells_[key] = {};
        }
    }
    // A copy would share the same cells, and the first one destroyed would clear them under the
    // other.
    ColourHistogram(const ColourHistogram&) = delete;
    ColourHistogram& operator=(const ColourHistogram&) = delete;

    void Add(const Bitmap& image) {
        if (image.BitsPerPixel() != 24) {
            Add(image.To24Bit());
            return;
        }
        for (int y = 0; y < image.Height(); ++y) {
            const std::uint8_t* p = image.Row(y);
            for (int x = 0; x < image.Width(); ++x, p += 3) {
                const std::uint32_t colour =
                    std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]};
                // The top six bits of each channel, red highest: (255, 128, 4) gives 63 << 12 | 32
                // << 6 | 1 = 260097.
                const std::uint32_t key = (p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2);
                TCell& cell = cells_[key];
                // A cell remembers its first exact colour; any other colour landing there sets
                // mixed_ for good. (0, 0, 1) and (0, 0, 2) share cell 0 and set it.
                if (cell.Count == 0) {
                    cell.First = colour;
                    used_.push_back(key);
                } else if (cell.First != colour) {
                    mixed_ = true;
                }
                ++cell.Count;
                cell.SumR += p[0];
                cell.SumG += p[1];
                cell.SumB += p[2];
            }
        }
    }

    // Whether every colour sits alone in its cell and there are at most `n`.
    bool FewColours(int n) const { return !mixed_ && used_.size() <= static_cast<std::size_t>(n); }

    std::vector<TPoint> Points() const {
        std::vector<std::uint32_t> keys = used_;
        // used_ is in order of first appearance. Sorting makes the list the same whatever order
        // the pixels came in, and Refine breaks ties by position in it.
        std::sort(keys.begin(), keys.end());
        std::vector<TPoint> points;
        points.reserve(keys.size());
        for (std::uint32_t key : keys) {
            const TCell& c = cells_[key];
            TPoint point;
            point.Count = c.Count;
            point.SumR = c.SumR;
            point.SumG = c.SumG;
            point.SumB = c.SumB;
            point.R = Mean(c.SumR, c.Count);
            point.G = Mean(c.SumG, c.Count);
            point.B = Mean(c.SumB, c.Count);
            points.push_back(point);
        }
        return points;
    }

    // Rounds halves up in whole numbers: sum 5 over 2 gives (10 + 2) / 4 = 3. The count must not
    // be 0, so callers pass only cells or entries that hold pixels.
    static int Mean(std::uint64_t sum, std::uint64_t count) {
        return static_cast<int>((sum * 2 + count) / (count * 2));
    }

private:
    struct TCell {
        std::uint64_t Count = 0;
        std::uint64_t SumR = 0, SumG = 0, SumB = 0;
        std::uint32_t First = 0;
    };
    static std::vector<TCell>& SpareCells() {
        thread_local std::vector<TCell> spare;
        return spare;
    }
    std::vector<TCell>& cells_; // this thread's, all clear between histograms
    std::vector<std::uint32_t> used_;
    bool mixed_ = false;
};

int SquaredDistance(const ColourHistogram::TPoint& p, const PaletteEntry& c) {
    const int dr = p.R - c.R, dg = p.G - c.G, db = p.B - c.B;
    return dr * dr + dg * dg + db * db;
}

// Lloyd rounds from the octree's palette. Returns the refined entries.
std::vector<PaletteEntry> Refine(const std::vector<ColourHistogram::TPoint>& points,
                                 std::vector<PaletteEntry> entries) {
    const int colours = static_cast<int>(entries.size());
    std::vector<std::uint8_t> choice(points.size());
    struct TSum {
        std::uint64_t Count = 0, R = 0, G = 0, B = 0;
    };
    for (int round = 0; round < KMeansRounds; ++round) {
        Palette palette{};
        // Needs 1 to 256 entries: more would run past the palette, and none would leave back()
        // without an element.
        std::copy(entries.begin(), entries.end(), palette.begin());
        // Entries past `colours` repeat the last one: never chosen over it.
        std::fill(palette.begin() + colours, palette.end(), entries.back());
        FineNearest nearest(palette);
        // One sum for each real entry is enough: Find returns the lowest index among equal
        // colours, so it never returns a padding entry.
        std::vector<TSum> sums(static_cast<std::size_t>(colours));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const ColourHistogram::TPoint& p = points[i];
            // The whole cell goes to the entry nearest its mean, weighted by its pixels through
            // the count and sums.
            const std::uint8_t k = nearest.Find(p.R, p.G, p.B);
            choice[i] = k;
            TSum& s = sums[k];
            s.Count += p.Count;
            s.R += p.SumR;
            s.G += p.SumG;
            s.B += p.SumB;
        }
        // Unchosen entries go to the points that cost the most, one each.
        std::vector<std::size_t> idle;
        for (int k = 0; k < colours; ++k) {
            if (sums[static_cast<std::size_t>(k)].Count == 0) {
                idle.push_back(static_cast<std::size_t>(k));
            }
        }
        if (!idle.empty()) {
            // Cost is pixels times squared distance, so 100 pixels at distance 3 (900) come before
            // 10 pixels at distance 8 (640).
            std::vector<std::uint64_t> cost(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                cost[i] = points[i].Count * static_cast<std::uint64_t>(
                                                SquaredDistance(points[i], palette[choice[i]]));
            }
            std::vector<std::size_t> order(points.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            const std::size_t take = std::min(idle.size(), order.size());
            // Only the first `take` places need sorting. Equal costs fall back to the index, which
            // keeps the result repeatable.
            std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(take),
                              order.end(), [&](std::size_t a, std::size_t b) {
                                  return cost[a] != cost[b] ? cost[a] > cost[b] : a < b;
                              });
            for (std::size_t n = 0; n < take; ++n) {
                const ColourHistogram::TPoint& p = points[order[n]];
                // Costs fall from here on, so the rest are 0 as well: those points already match
                // their entry, and a second one would gain nothing. The idle entries left over
                // keep their colours.
                if (cost[order[n]] == 0) {
                    break;
                }
                TSum& s = sums[idle[n]];
                // The idle entry will move to this point's mean. The point also stays in its old
                // entry's sums until the next round assigns it again.
                s = {p.Count, p.SumR, p.SumG, p.SumB};
            }
        }
        bool moved = false;
        for (int k = 0; k < colours; ++k) {
            const TSum& s = sums[static_cast<std::size_t>(k)];
            // An entry that still has no pixels keeps its colour, and Mean is not asked to divide
            // by 0.
            if (s.Count == 0) {
                continue;
            }
            const PaletteEntry next{static_cast<std::uint8_t>(ColourHistogram::Mean(s.R, s.Count)),
                                    static_cast<std::uint8_t>(ColourHistogram::Mean(s.G, s.Count)),
                                    static_cast<std::uint8_t>(ColourHistogram::Mean(s.B, s.Count)),
                                    0};
            PaletteEntry& e = entries[static_cast<std::size_t>(k)];
            if (next.R != e.R || next.G != e.G || next.B != e.B) {
                e = next;
                moved = true;
            }
        }
        // With unchanged entries the next round would assign the same points and reach the same
        // means, so stopping loses nothing.
        if (!moved) {
            break;
        }
    }
    return entries;
}

} // namespace

std::vector<PaletteEntry> FinePalette(const std::vector<const Bitmap*>& images, int colours) {
    std::vector<PaletteEntry> seeds = QuantizePalette(images, colours, 8);
    ColourHistogram histogram;
    for (const Bitmap* image : images) {
        histogram.Add(*image);
    }
    // Keeps the octree's entries when each colour can have one of its own. This also covers images
    // without pixels, so Refine is not given an empty list of points.
    if (histogram.FewColours(colours)) {
        return seeds;
    }
    return Refine(histogram.Points(), std::move(seeds));
}

Bitmap MapToPaletteFine(const Bitmap& image, const Palette& palette) {
    // With no pixels to map, the constant lookup stands in and no FineLookup has to be built.
    if (image.Empty()) {
        return DiffuseOntoPalette(image, palette, [](int, int, int) { return 0u; });
    }
    // This cache lasts for one call. To map several images onto one palette, a caller can keep a
    // FineLookup and use the other overload.
    FineLookup lookup(palette);
    return MapToPaletteFine(image, lookup);
}

std::vector<PaletteEntry> QuantizePalette(const std::vector<const Bitmap*>& images, int colours,
                                          PaletteQuality quality) {
    // The literal 8 is an int and does not convert to PaletteQuality, so both paths reach the
    // octree overload and not this function again.
    return quality == PaletteQuality::Fine ? FinePalette(images, colours)
                                           : QuantizePalette(images, colours, 8);
}

Bitmap MapToPalette(const Bitmap& image, const Palette& palette, PaletteQuality quality) {
    // The call with two arguments picks the plain mapper, not this overload.
    return quality == PaletteQuality::Fine ? MapToPaletteFine(image, palette)
                                           : MapToPalette(image, palette);
}

} // namespace pellisca
