#pragma once

#include "imaging/PaletteQuality.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// The palette entry nearest to a colour by squared distance over the three
// channels, the lowest index among equals, exactly. The colour cube is split
// into 16 x 16 x 16 boxes; the first search in a box keeps the entries that can
// be nearest to some colour of the box (those whose distance to the box is no
// more than the smallest distance from any entry to the box's farthest
// corner), in index order, and later searches look at those only.
class FineNearest {
public:
    explicit FineNearest(const Palette& palette);

    const Palette& Colors() const { return palette_; }

    std::uint8_t Find(int r, int g, int b);

    // Every entry, without the boxes.
    std::uint8_t Scan(int r, int g, int b) const;

private:
    static constexpr int BoxShift = 4;
    static constexpr int BoxSide = 1 << BoxShift;
    static constexpr int BoxesPerSide = 256 / BoxSide;
    static constexpr int Lanes = 8;

    struct TBox {
        std::int32_t Offset = -1; // not built yet
        std::int32_t Count = 0;   // blocks of Lanes candidates
    };

    void BuildBox(TBox& box, int cell);

    Palette palette_;
    std::vector<TBox> boxes_;
    // Per box, blocks of Lanes candidates: reds, greens, blues, indices.
    std::vector<std::int16_t> pool_;
    std::int32_t red_[256];
    std::int32_t green_[256];
    std::int32_t blue_[256];
};

// `colours` entries (1-256): the octree's palette of the images, then up to
// 24 k-means rounds over their colours (gathered at 6 bits per channel, each
// cell by its mean and weighted by its pixels) until no entry moves. Entries
// no colour chooses move to the colours farthest from their entries. Images
// with no more distinct colours than `colours` keep the octree's exact palette.
std::vector<PaletteEntry> FinePalette(const std::vector<const Bitmap*>& images, int colours);

// The error a pixel passes on to its neighbours in Fine's diffusion, per
// channel: the whole error up to FineErrorKnee levels, a quarter of the rest
// beyond. Full diffusion of large errors shows as noise on smooth areas; the
// quarter keeps areas between two far entries dithered.
inline constexpr int FineErrorKnee = 4;
inline int FineErrorPassedOn(int e) {
    const int size = e < 0 ? -e : e;
    const int passed = size > FineErrorKnee ? FineErrorKnee + (size - FineErrorKnee) / 4 : size;
    return e < 0 ? -passed : passed;
}

// Floyd-Steinberg diffusion as MapToPalette (serpentine rows, the same 7/16,
// 3/16, 5/16, 1/16 weights, errors in sixteenths), with FineNearest's lookup
// and each channel's error limited by FineErrorPassedOn before it is spread.
Bitmap MapToPaletteFine(const Bitmap& image, const Palette& palette);

// The palette of `colours` entries and the mapping of the chosen quality.
std::vector<PaletteEntry> QuantizePalette(const std::vector<const Bitmap*>& images, int colours,
                                          PaletteQuality quality);
Bitmap MapToPalette(const Bitmap& image, const Palette& palette, PaletteQuality quality);

} // namespace pellisca
