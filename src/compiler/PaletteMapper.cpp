#include "compiler/PaletteMapper.h"

#include <algorithm>
#include <cstdlib>

namespace pellisca {

PaletteLookup::PaletteLookup(const Palette& palette) : cache_(32 * 32 * 32, 0), filled_(512, 0) {
    for (int i = 0; i < 256; ++i) {
        red_[i] = palette[i].R;
        green_[i] = palette[i].G;
        blue_[i] = palette[i].B;
        const int cell = ((red_[i] >> 3) << 10) | ((green_[i] >> 3) << 5) | (blue_[i] >> 3);
        if (!((filled_[cell >> 6] >> (cell & 63)) & 1u)) {
            Store(cell, static_cast<std::uint8_t>(i));
        }
        byRed_[i] = static_cast<std::uint8_t>(i);
    }
    std::stable_sort(byRed_, byRed_ + 256,
                     [this](std::uint8_t x, std::uint8_t y) { return red_[x] < red_[y]; });
    int k = 0;
    for (int v = 0; v < 256; ++v) {
        while (k < 256 && red_[byRed_[k]] < v) {
            ++k;
        }
        redStart_[v] = static_cast<std::int16_t>(k);
    }
}

std::uint8_t PaletteLookup::Nearest(int r, int g, int b, std::uint8_t hint) const {
    // Starting from the hint's distance, entries sorted by red are walked
    // outward from r until the red difference alone exceeds the best distance.
    // Equal distances keep the lowest index, so the answer is that of a plain
    // scan whatever the hint.
    const auto distanceTo = [&](int i) {
        return std::abs(r - red_[i]) + std::abs(g - green_[i]) + std::abs(b - blue_[i]);
    };
    int best = hint;
    int bestDistance = distanceTo(hint);
    const auto consider = [&](int k) {
        const int i = byRed_[k];
        const int d = distanceTo(i);
        if (d < bestDistance || (d == bestDistance && i < best)) {
            bestDistance = d;
            best = i;
        }
    };
    const int start = redStart_[r];
    for (int k = start; k < 256 && red_[byRed_[k]] - r <= bestDistance; ++k) {
        consider(k);
    }
    for (int k = start - 1; k >= 0 && r - red_[byRed_[k]] <= bestDistance; --k) {
        consider(k);
    }
    return static_cast<std::uint8_t>(best);
}

namespace {

inline int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// A channel with its accumulated error in sixteenths, rounded half up.
inline int WithError(int value, int sixteenths) {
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
    std::uint8_t colours[256 * 3];
    for (int i = 0; i < 256; ++i) {
        colours[i * 3] = palette[i].R;
        colours[i * 3 + 1] = palette[i].G;
        colours[i * 3 + 2] = palette[i].B;
    }
    // The errors the previous row left for this one and the ones this row
    // leaves for the next, in sixteenths, three channels, one pixel of padding
    // on each side. The error for the next pixel of the row is carried along.
    const std::size_t rowLength = static_cast<std::size_t>(width + 2) * 3;
    std::vector<int> errors(rowLength * 2, 0);
    int* fromAbove = errors.data();
    int* forBelow = errors.data() + rowLength;
    std::uint8_t previous = 0;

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
            const std::uint8_t* p = src + x * 3;
            const int r = WithError(p[0], above[0] + aheadR);
            const int g = WithError(p[1], above[1] + aheadG);
            const int b = WithError(p[2], above[2] + aheadB);
            const std::uint8_t index = lookup.Find(r, g, b, previous);
            previous = index;
            dst[x] = index;
            const std::uint8_t* c = colours + index * 3;
            const int er = r - c[0];
            const int eg = g - c[1];
            const int eb = b - c[2];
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
