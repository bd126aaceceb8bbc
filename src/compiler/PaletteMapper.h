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

    std::uint8_t Find(int r, int g, int b) {
        const int cell = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        const std::uint16_t cached = cache_[cell];
        if (cached != 0) {
            return static_cast<std::uint8_t>(cached);
        }
        const std::uint8_t found = Nearest(r, g, b);
        Store(cell, found);
        return found;
    }
    // The full search, without the cache.
    std::uint8_t Nearest(int r, int g, int b) const;

private:
    void Store(int cell, std::uint8_t index) {
        cache_[cell] = static_cast<std::uint16_t>(Answered | index);
    }

    // 32 x 32 x 32 cells: 0 when empty, else Answered | the entry.
    static constexpr std::uint16_t Answered = 0x100;
    std::vector<std::uint16_t> cache_;
    alignas(16) std::int16_t red_[256];
    alignas(16) std::int16_t green_[256];
    alignas(16) std::int16_t blue_[256];
};

} // namespace pellisca
