#include "compiler/PaletteMapper.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pellisca {

PaletteLookup::PaletteLookup(const Palette& palette) {
    for (int i = 0; i < 256; ++i) {
        red_[i] = palette[i].R;
        green_[i] = palette[i].G;
        blue_[i] = palette[i].B;
    }
    empty_ = Pack(0) ^ 0xFFFFFF00u;
    cache_.assign(32 * 32 * 32, empty_);
    for (int i = 0; i < 256; ++i) {
        const int cell = ((red_[i] >> 3) << 10) | ((green_[i] >> 3) << 5) | (blue_[i] >> 3);
        if (cache_[cell] == empty_) {
            Store(cell, i);
        }
    }
}

#if defined(__SSE2__)

// Eight entries at a time: the distances, their minimum, then the first
// entry at that minimum.
std::uint8_t PaletteLookup::Nearest(int r, int g, int b) const {
    alignas(16) std::int16_t distance[256];
    const __m128i vr = _mm_set1_epi16(static_cast<short>(r));
    const __m128i vg = _mm_set1_epi16(static_cast<short>(g));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    const __m128i zero = _mm_setzero_si128();
    __m128i smallest = _mm_set1_epi16(0x7FFF);
    for (int i = 0; i < 256; i += 8) {
        const __m128i dr =
            _mm_sub_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(red_ + i)), vr);
        const __m128i dg =
            _mm_sub_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(green_ + i)), vg);
        const __m128i db =
            _mm_sub_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(blue_ + i)), vb);
        const __m128i d = _mm_add_epi16(_mm_add_epi16(_mm_max_epi16(dr, _mm_sub_epi16(zero, dr)),
                                                      _mm_max_epi16(dg, _mm_sub_epi16(zero, dg))),
                                        _mm_max_epi16(db, _mm_sub_epi16(zero, db)));
        _mm_store_si128(reinterpret_cast<__m128i*>(distance + i), d);
        smallest = _mm_min_epi16(smallest, d);
    }
    smallest = _mm_min_epi16(smallest, _mm_shuffle_epi32(smallest, _MM_SHUFFLE(1, 0, 3, 2)));
    smallest = _mm_min_epi16(smallest, _mm_shuffle_epi32(smallest, _MM_SHUFFLE(2, 3, 0, 1)));
    smallest = _mm_min_epi16(smallest, _mm_shufflelo_epi16(smallest, _MM_SHUFFLE(2, 3, 0, 1)));
    smallest = _mm_shuffle_epi32(_mm_shufflelo_epi16(smallest, 0), 0);
    for (int i = 0; i < 256; i += 8) {
        const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(distance + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(d, smallest));
        if (mask != 0) {
            return static_cast<std::uint8_t>(i + std::countr_zero(static_cast<unsigned>(mask)) / 2);
        }
    }
    return 0; // unreachable: some entry has the smallest distance
}

#else

std::uint8_t PaletteLookup::Nearest(int r, int g, int b) const {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int d = std::abs(r - red_[i]) + std::abs(g - green_[i]) + std::abs(b - blue_[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

#endif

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
