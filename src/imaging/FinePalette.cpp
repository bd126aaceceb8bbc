#include "imaging/FinePalette.h"

#include "imaging/ErrorDiffusion.h"
#include "imaging/FineKMeans.h"
#include "imaging/FineLookup.h"
#include "imaging/OctreeQuantizer.h"
#include "imaging/PaletteMapper.h"
#include "platform/Error.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace pellisca {

namespace {

constexpr int KMeansRounds = 24;

// The images' colours at 6 bits per channel: per cell the pixel count, the
// channel sums and whether it holds more than one exact colour.
class ColourHistogram {
public:
    ColourHistogram() : cells_(SpareCells(own_)) {
        if (cells_.empty()) {
            cells_.resize(std::size_t{1} << 18);
        }
    }
    // Hands the (cleared) cells back to this thread for the next histogram:
    // clearing the used cells is cheaper than a fresh 10 MB block.
    ~ColourHistogram() {
        for (std::uint32_t key : used_) {
            cells_[key] = {};
        }
    }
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
                const std::uint32_t key = (p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2);
                TCell& cell = cells_[key];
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

    std::vector<TColourPoint> Points() const {
        std::vector<std::uint32_t> keys = used_;
        std::sort(keys.begin(), keys.end());
        std::vector<TColourPoint> points;
        points.reserve(keys.size());
        for (std::uint32_t key : keys) {
            const TCell& c = cells_[key];
            TColourPoint point;
            point.Count = c.Count;
            point.SumR = c.SumR;
            point.SumG = c.SumG;
            point.SumB = c.SumB;
            point.R = RoundedMean(c.SumR, c.Count);
            point.G = RoundedMean(c.SumG, c.Count);
            point.B = RoundedMean(c.SumB, c.Count);
            points.push_back(point);
        }
        return points;
    }

private:
    struct TCell {
        std::uint64_t Count = 0;
        std::uint64_t SumR = 0, SumG = 0, SumB = 0;
        std::uint32_t First = 0;
    };
    // This thread's cells. MinGW's runtime frees a thread's storage before
    // it destroys the thread's thread_local objects, so on Windows each
    // histogram has cells of its own.
    static std::vector<TCell>& SpareCells([[maybe_unused]] std::vector<TCell>& own) {
#ifdef _WIN32
        return own;
#else
        thread_local std::vector<TCell> spare;
        return spare;
#endif
    }
    std::vector<TCell> own_;
    std::vector<TCell>& cells_; // all clear between histograms
    std::vector<std::uint32_t> used_;
    bool mixed_ = false;
};

} // namespace

std::vector<PaletteEntry> FinePalette(const std::vector<const Bitmap*>& images, int colours) {
    std::vector<PaletteEntry> seeds = QuantizePalette(images, colours, 8);
    ColourHistogram histogram;
    for (const Bitmap* image : images) {
        histogram.Add(*image);
    }
    if (histogram.FewColours(colours)) {
        return seeds;
    }
    return RefineByKMeans(histogram.Points(), std::move(seeds), KMeansRounds);
}

Bitmap MapToPaletteFine(const Bitmap& image, const Palette& palette) {
    if (image.Empty()) {
        return DiffuseOntoPalette(image, palette, [](int, int, int) { return 0u; });
    }
    FineLookup lookup(palette);
    return MapToPaletteFine(image, lookup);
}

std::vector<PaletteEntry> QuantizePalette(const std::vector<const Bitmap*>& images, int colours,
                                          PaletteQuality quality) {
    return quality == PaletteQuality::Fine ? FinePalette(images, colours)
                                           : QuantizePalette(images, colours, 8);
}

Bitmap MapToPalette(const Bitmap& image, const Palette& palette, PaletteQuality quality) {
    return quality == PaletteQuality::Fine ? MapToPaletteFine(image, palette)
                                           : MapToPalette(image, palette);
}

} // namespace pellisca
