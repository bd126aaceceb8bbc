/*
 * Decides how many mip levels an image gets: one when either switch asks for it, otherwise counted
 * from its shorter side, so 256 x 64 gives 7.
 */
#include "imaging/MipCount.h"

#include <algorithm>
#include <bit>

namespace pellisca {

namespace {

// Position of the highest set bit.
int HighestBit(int n) {
    return std::bit_width(static_cast<unsigned>(n)) - 1;
}

} // namespace

int MipCount(const Bitmap& image, const TModeloPart& section, bool justOneMipMap) {
    if (justOneMipMap || section.Has(SectionFlag::OneMipMap)) {
        return 1;
    }
    const int side = std::min(image.Width(), image.Height());
    return side <= 0 ? 1 : HighestBit(side) + 1;
}

} // namespace pellisca
