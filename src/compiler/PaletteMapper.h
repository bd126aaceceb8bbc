#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// Floyd-Steinberg error diffusion onto a palette: serpentine rows (even rows
// left to right, odd rows right to left), error weights 7/16 ahead and 3/16,
// 5/16, 1/16 behind, under and ahead in the next row, errors kept exactly in
// sixteenths and rounded (half up) to whole steps when added to a pixel. Each
// channel is clamped to 0-255 before the lookup, and the error is the clamped
// value minus the chosen entry.
//
// The lookup is the entry with the smallest sum of absolute channel
// differences, the lowest index among equals, cached per 5-bit-per-channel
// cell: a palette colour's cell answers its first entry; any other cell the
// answer found for the first colour that fell into it.
//
// Returns an 8-bit image carrying the palette. Non-24-bit images are read
// through their 24-bit form.
Bitmap MapToPalette(const Bitmap& image, const Palette& palette);

// The lookup alone, for one palette, with its cache.
class PaletteLookup {
public:
    explicit PaletteLookup(const Palette& palette);

    // hint: any entry, ideally a near one (it only speeds the search up).
    std::uint8_t Find(int r, int g, int b, std::uint8_t hint = 0) {
        const int cell = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        if ((filled_[cell >> 6] >> (cell & 63)) & 1u) {
            return cache_[cell];
        }
        const std::uint8_t found = Nearest(r, g, b, hint);
        Store(cell, found);
        return found;
    }
    // The full search, without the cache.
    std::uint8_t Nearest(int r, int g, int b, std::uint8_t hint = 0) const;

private:
    void Store(int cell, std::uint8_t index) {
        cache_[cell] = index;
        filled_[cell >> 6] |= std::uint64_t{1} << (cell & 63);
    }

    std::vector<std::uint8_t> cache_;   // 32 x 32 x 32 answers
    std::vector<std::uint64_t> filled_; // which cells have one
    std::int16_t red_[256], green_[256], blue_[256];
    std::uint8_t byRed_[256];    // entry indices sorted by red
    std::int16_t redStart_[256]; // first position in byRed_ with red >= the index
};

} // namespace pellisca
