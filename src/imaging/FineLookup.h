#pragma once

#include "imaging/FinePalette.h"

#include <cstdint>

namespace pellisca {

// FineNearest with each entry's colour packed beside its index, for the
// pixels of one image or of several onto the same palette (the levels of a
// mip chain): every answer is the exact nearest entry, so the boxes it keeps
// between images never change a result.
class FineLookup {
public:
    explicit FineLookup(const Palette& palette);

    const Palette& Colors() const { return nearest_.Colors(); }

    std::uint8_t Find(int r, int g, int b) { return nearest_.Find(r, g, b); }
    // The entry and its colour in one word: index | R << 8 | G << 16 | B << 24.
    std::uint32_t FindPacked(int r, int g, int b) { return packed_[Find(r, g, b)]; }

private:
    FineNearest nearest_;
    std::uint32_t packed_[256];
};

// MapToPaletteFine onto the lookup's palette.
Bitmap MapToPaletteFine(const Bitmap& image, FineLookup& lookup);

} // namespace pellisca
