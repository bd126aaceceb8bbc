#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pellisca {

// Floyd-Steinberg error diffusion of a 24-bit image onto a palette, as
// MapToPalette describes it: serpentine rows, errors kept in sixteenths and
// rounded half up when added, channels clamped before the lookup. find(r, g,
// b) answers the entry and its colour packed as index | R << 8 | G << 16 |
// B << 24. limit(e) is the error passed on for a channel whose error is e
// (the whole error unless given). Returns the 8-bit image carrying the palette.
struct WholeError {
    int operator()(int e) const { return e; }
};
template <typename FindPacked, typename LimitError = WholeError>
Bitmap DiffuseOntoPalette(const Bitmap& image, const Palette& palette, FindPacked&& find,
                          LimitError limit = {}) {
    const int width = image.Width();
    const int height = image.Height();
    Bitmap result(width, height, 8);
    result.Colors() = palette;
    if (image.Empty()) {
        return result;
    }
    const auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    // The errors the previous row left for this one and the ones this row
    // leaves for the next, in sixteenths, three channels, one pixel of padding
    // on each side. The error for the next pixel of the row is carried along.
    const std::size_t rowLength = static_cast<std::size_t>(width + 2) * 3;
    std::vector<int> errors(rowLength * 2, 0);
    int* fromAbove = errors.data();
    int* forBelow = errors.data() + rowLength;

    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = image.Row(y);
        std::uint8_t* dst = result.Row(y);
        const int step = (y & 1) == 0 ? 1 : -1;
        const int step3 = step * 3;
        int x = step > 0 ? 0 : width - 1;
        int aheadR = 0, aheadG = 0, aheadB = 0;    // 7/16 for the next pixel
        int behindR = 0, behindG = 0, behindB = 0; // so far for below[x - step]
        int underR = 0, underG = 0, underB = 0;    // so far for below[x]
        int* below = forBelow + (x + 1) * 3;
        const int* above = fromAbove + (x + 1) * 3;
        for (int n = 0; n < width; ++n, x += step, below += step3, above += step3) {
            // value + (error + 8) / 16 rounded down, as one shift:
            // (16 x value + error + 8) >> 4.
            const std::uint8_t* p = src + x * 3;
            const int r = clamp(((p[0] << 4) + above[0] + 8 + aheadR) >> 4);
            const int g = clamp(((p[1] << 4) + above[1] + 8 + aheadG) >> 4);
            const int b = clamp(((p[2] << 4) + above[2] + 8 + aheadB) >> 4);
            const std::uint32_t found = find(r, g, b);
            dst[x] = static_cast<std::uint8_t>(found);
            const int er = limit(r - static_cast<int>((found >> 8) & 0xFF));
            const int eg = limit(g - static_cast<int>((found >> 16) & 0xFF));
            const int eb = limit(b - static_cast<int>(found >> 24));
            aheadR = er * 7;
            aheadG = eg * 7;
            aheadB = eb * 7;
            int* behind = below - step3;
            behind[0] = behindR + er * 3;
            behind[1] = behindG + eg * 3;
            behind[2] = behindB + eb * 3;
            behindR = underR + er * 5;
            behindG = underG + eg * 5;
            behindB = underB + eb * 5;
            underR = er;
            underG = eg;
            underB = eb;
        }
        // below now points one past the last pixel in scan direction.
        int* last = below - step3;
        last[0] = behindR;
        last[1] = behindG;
        last[2] = behindB;
        std::swap(fromAbove, forBelow);
    }
    return result;
}

} // namespace pellisca
