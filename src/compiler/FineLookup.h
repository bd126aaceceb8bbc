#pragma once

#include "compiler/FinePalette.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// FineNearest with a cache of exact colours, for the pixels of one image or
// of several onto the same palette (the levels of a mip chain): every answer
// is the exact nearest entry, so what it keeps between images never changes
// a result.
class FineLookup {
public:
    explicit FineLookup(const Palette& palette);

    const Palette& Colors() const { return nearest_.Colors(); }

    std::uint8_t Find(int r, int g, int b) {
        const std::uint32_t colour = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
        const std::uint32_t slot = (colour * 2654435761u) >> (32 - SlotBits);
        if (tags_[slot] != colour) {
            tags_[slot] = colour;
            index_[slot] = nearest_.Find(r, g, b);
        }
        return index_[slot];
    }
    // The entry and its colour in one word: index | R << 8 | G << 16 | B << 24.
    std::uint32_t FindPacked(int r, int g, int b) { return packed_[Find(r, g, b)]; }

private:
    static constexpr int SlotBits = 14;
    FineNearest nearest_;
    std::vector<std::uint32_t> tags_;
    std::vector<std::uint8_t> index_;
    std::uint32_t packed_[256];
};

// MapToPaletteFine onto the lookup's palette.
Bitmap MapToPaletteFine(const Bitmap& image, FineLookup& lookup);

} // namespace pellisca
