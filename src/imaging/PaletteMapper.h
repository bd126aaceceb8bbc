#pragma once

#include "imaging/NearestEntry.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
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
// The same onto nearest's palette, reusing what it learnt from earlier images
// (the per-image cache still starts afresh, so the result is the same).
Bitmap MapToPalette(const Bitmap& image, NearestEntry& nearest);
class PaletteLookup;
// The same with a lookup kept for several images (the levels of a mip chain):
// its cache is cleared of the last image's answers first, so the result is
// that of a new lookup, without refilling the whole cache.
Bitmap MapToPalette(const Bitmap& image, PaletteLookup& lookup);

// The lookup alone, for one palette, with its cache.
class PaletteLookup {
public:
    explicit PaletteLookup(const Palette& palette);
    explicit PaletteLookup(NearestEntry& nearest);
    ~PaletteLookup();
    PaletteLookup(const PaletteLookup&) = delete;
    PaletteLookup& operator=(const PaletteLookup&) = delete;

    // The chosen entry and its colour in one word: index | R << 8 | G << 16 | B << 24.
    std::uint32_t FindPacked(int r, int g, int b) {
        const int cell = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        const std::uint32_t cached = cache_[cell];
        if (cached != empty_) {
            return cached;
        }
        return Store(cell, Nearest(r, g, b));
    }
    std::uint8_t Find(int r, int g, int b) {
        return static_cast<std::uint8_t>(FindPacked(r, g, b) & 0xFF);
    }
    // The full search, without the cache.
    std::uint8_t Nearest(int r, int g, int b) const { return nearest_->Find(r, g, b); }
    // Empties every cell an earlier search filled: the cache is as new, the
    // palette colours' cells still answering their first entries. Costs one
    // store per cell filled since the last call.
    void Forget();

    const Palette& Colors() const { return nearest_->Colors(); }

private:
    std::uint32_t Pack(int index) const { return packed_[index]; }
    std::uint32_t Store(int cell, int index) {
        filled_.push_back(cell);
        return cache_[cell] = Pack(index);
    }
    void Seed();

    std::unique_ptr<NearestEntry> owned_;
    NearestEntry* nearest_ = nullptr;

    // 32 x 32 x 32 cells of packed answers. An empty cell holds entry 0 with
    // the inverse of its colour, which no answer can be.
    std::uint32_t empty_ = 0;
    std::vector<std::uint32_t> cache_;
    std::vector<int> filled_; // cells filled by searches, for Forget
    std::uint32_t packed_[256];
};

} // namespace pellisca
