#include "compiler/PaletteMapper.h"

#include <algorithm>

namespace pellisca {

namespace {

// The cache of the last lookup of this thread, kept for the next one: a
// fresh block of this size would be new pages from the system every time.
std::vector<std::uint32_t>& SpareCache() {
    thread_local std::vector<std::uint32_t> spare;
    return spare;
}

} // namespace

PaletteLookup::PaletteLookup(const Palette& palette)
    : owned_(std::make_unique<NearestEntry>(palette)), nearest_(owned_.get()) {
    Seed();
}

PaletteLookup::PaletteLookup(NearestEntry& nearest) : nearest_(&nearest) {
    Seed();
}

PaletteLookup::~PaletteLookup() {
    std::vector<std::uint32_t>& spare = SpareCache();
    // With two lookups alive on a thread, the first destroyed leaves its block here and the second
    // frees its own.
    if (spare.empty()) {
        spare.swap(cache_);
    }
}

void PaletteLookup::Seed() {
    const Palette& palette = nearest_->Colors();
    for (int i = 0; i < 256; ++i) {
        packed_[i] = static_cast<std::uint32_t>(i) | (std::uint32_t{palette[i].R} << 8) |
                     (std::uint32_t{palette[i].G} << 16) | (std::uint32_t{palette[i].B} << 24);
    }
    empty_ = Pack(0) ^ 0xFFFFFF00u;
    cache_.swap(SpareCache());
    cache_.assign(32 * 32 * 32, empty_);
    for (int i = 0; i < 256; ++i) {
        const int cell =
            ((palette[i].R >> 3) << 10) | ((palette[i].G >> 3) << 5) | (palette[i].B >> 3);
        if (cache_[cell] == empty_) {
            Store(cell, i);
        }
    }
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
    if (image.Empty()) {
        Bitmap result(image.Width(), image.Height(), 8);
        result.Colors() = palette;
        return result;
    }
    NearestEntry nearest(palette);
    return MapToPalette(image, nearest);
}

Bitmap MapToPalette(const Bitmap& image, NearestEntry& nearest) {
    const Palette& palette = nearest.Colors();
    if (image.BitsPerPixel() != 24) {
        return MapToPalette(image.To24Bit(), nearest);
    }
    const int width = image.Width();
    const int height = image.Height();
    Bitmap result(width, height, 8);
    result.Colors() = palette;
    if (image.Empty()) {
        return result;
    }
    PaletteLookup lookup(nearest);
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
            const int baseR = (p[0] << 4) + above[0] + 8;
            const int baseG = (p[1] << 4) + above[1] + 8;
            const int baseB = (p[2] << 4) + above[2] + 8;
            const int r = Clamp255((baseR + aheadR) >> 4);
            const int g = Clamp255((baseG + aheadG) >> 4);
            const int b = Clamp255((baseB + aheadB) >> 4);
            const std::uint32_t found = lookup.FindPacked(r, g, b);
            dst[x] = static_cast<std::uint8_t>(found);
            const int er = r - static_cast<int>((found >> 8) & 0xFF);
            const int eg = g - static_cast<int>((found >> 16) & 0xFF);
            const int eb = b - static_cast<int>(found >> 24);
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
