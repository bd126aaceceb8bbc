#include "compiler/PaletteMapper.h"

#include <algorithm>
#include <cstdlib>

namespace pellisca {

PaletteLookup::PaletteLookup(const Palette& palette) : cache_(32 * 32 * 32, -1) {
    for (int i = 0; i < 256; ++i) {
        red_[i] = palette[i].R;
        green_[i] = palette[i].G;
        blue_[i] = palette[i].B;
        const int cell = ((red_[i] >> 3) << 10) | ((green_[i] >> 3) << 5) | (blue_[i] >> 3);
        if (cache_[cell] < 0) {
            cache_[cell] = static_cast<std::int16_t>(i);
        }
    }
}

std::uint8_t PaletteLookup::Nearest(int r, int g, int b) const {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int d = std::abs(r - red_[i]) + std::abs(g - green_[i]) + std::abs(b - blue_[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) {
                break;
            }
        }
    }
    return static_cast<std::uint8_t>(best);
}

namespace {

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Adds an accumulated error in sixteenths, rounded half up.
int WithError(int value, int sixteenths) {
    return Clamp255(value + ((sixteenths + 8) >> 4));
}

} // namespace

Bitmap MapToPalette(const Bitmap& image, const Palette& palette) {
    if (image.BitsPerPixel() != 24) {
        return MapToPalette(image.To24Bit(), palette);
    }
    const int width = image.Width();
    const int height = image.Height();
    Bitmap result(width, height, 8);
    result.Colors() = palette;
    if (image.Empty()) {
        return result;
    }
    PaletteLookup lookup(palette);
    // Two rows of errors, three channels, one pixel of padding on each side.
    const std::size_t rowLength = static_cast<std::size_t>(width + 2) * 3;
    std::vector<int> errors(rowLength * 2, 0);
    int* current = errors.data();
    int* below = errors.data() + rowLength;

    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = image.Row(y);
        std::uint8_t* dst = result.Row(y);
        const bool forward = (y & 1) == 0;
        const int step = forward ? 1 : -1;
        const int step3 = step * 3;
        int x = forward ? 0 : width - 1;
        for (int n = 0; n < width; ++n, x += step) {
            int* e = current + (x + 1) * 3;
            const std::uint8_t* p = src + x * 3;
            const int r = WithError(p[0], e[0]);
            const int g = WithError(p[1], e[1]);
            const int b = WithError(p[2], e[2]);
            const std::uint8_t index = lookup.Find(r, g, b);
            dst[x] = index;
            const PaletteEntry& c = palette[index];
            const int er = r - c.R;
            const int eg = g - c.G;
            const int eb = b - c.B;
            int* ahead = e + step3;
            ahead[0] += er * 7;
            ahead[1] += eg * 7;
            ahead[2] += eb * 7;
            int* under = below + (x + 1) * 3;
            int* behindBelow = under - step3;
            int* aheadBelow = under + step3;
            behindBelow[0] += er * 3;
            behindBelow[1] += eg * 3;
            behindBelow[2] += eb * 3;
            under[0] += er * 5;
            under[1] += eg * 5;
            under[2] += eb * 5;
            aheadBelow[0] += er;
            aheadBelow[1] += eg;
            aheadBelow[2] += eb;
        }
        std::swap(current, below);
        std::fill(below, below + rowLength, 0);
    }
    return result;
}

} // namespace pellisca
