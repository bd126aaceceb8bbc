#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// One cell of a colour histogram: its mean colour (rounded) and the pixel
// count and channel sums behind it.
struct TColourPoint {
    int R = 0, G = 0, B = 0;
    std::uint64_t Count = 0;
    std::uint64_t SumR = 0, SumG = 0, SumB = 0;
};

// Lloyd rounds over the points, weighted by their counts, from `entries`
// (1-256 of them): each point goes to its nearest entry (squared distance,
// the lowest index among equals), each entry moves to the rounded mean of its
// points; entries no point chooses move to the points that cost the most.
// Stops when no entry moves or after `rounds`. Throws PelliscaError for no
// entries or more than 256.
std::vector<PaletteEntry> RefineByKMeans(const std::vector<TColourPoint>& points,
                                         std::vector<PaletteEntry> entries, int rounds);

// The rounded mean of `count` values summing to `sum`.
inline int RoundedMean(std::uint64_t sum, std::uint64_t count) {
    return static_cast<int>((sum * 2 + count) / (count * 2));
}

} // namespace pellisca
