/*
 * Finds the exact nearest palette entry by cutting the colour cube into boxes, each with a short
 * list of candidate entries. Find locates the colour's box, has BuildBox fill its list on first
 * use, then compares only those candidates. The lists sit one after another in pool_, and each box
 * keeps an offset and a block count. Because Find may grow pool_, calls on one object must not run
 * concurrently. Scan reaches its answer from the whole palette without boxes.
 */
#include "imaging/FinePalette.h"

#include <algorithm>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pellisca {

FineNearest::FineNearest(const Palette& palette)
    : palette_(palette), boxes_(BoxesPerSide * BoxesPerSide * BoxesPerSide) {
    for (int i = 0; i < 256; ++i) {
        red_[i] = palette[i].R;
        green_[i] = palette[i].G;
        blue_[i] = palette[i].B;
    }
    pool_.reserve(16 * 1024);
}

namespace {

inline int Square(int v) {
    return v * v;
}

// Squared distances from a channel value to the nearest and farthest values
// of [lo, hi].
inline int Nearer(int c, int lo, int hi) {
    // At most one of the two terms is positive, and both are 0 inside the range: for 32 to 63, c =
    // 10 gives 22 squared, or 484.
    return Square(std::max(lo - c, 0) + std::max(c - hi, 0));
}
inline int Farther(int c, int lo, int hi) {
    return Square(std::max(c - lo, hi - c));
}

// The colour of the lanes that fill a box's last block: farther from every
// colour than any entry, near enough that distance x 256 fits 31 bits.
constexpr std::int16_t Padding = 1000;

} // namespace

void FineNearest::BuildBox(TBox& box, int cell) {
    const int side = BoxesPerSide - 1;
    // Undoes the cell packing in Find, with red in the top bits and blue in the lowest.
    const int loR = ((cell >> (2 * (8 - BoxShift))) & side) * BoxSide;
    const int loG = ((cell >> (8 - BoxShift)) & side) * BoxSide;
    const int loB = (cell & side) * BoxSide;
    const int span = BoxSide - 1;
    int nearest[256];
    int farthest[256];
    for (int i = 0; i < 256; ++i) {
        nearest[i] = Nearer(red_[i], loR, loR + span) + Nearer(green_[i], loG, loG + span) +
                     Nearer(blue_[i], loB, loB + span);
        farthest[i] = Farther(red_[i], loR, loR + span) + Farther(green_[i], loG, loG + span) +
                      Farther(blue_[i], loB, loB + span);
    }
    // The entry with this farthest distance lies within it of every colour in the box, so an entry
    // whose nearest distance is larger can't win anywhere in it. That entry itself always passes
    // the test below, so no list is empty.
    const int bound = *std::min_element(farthest, farthest + 256);
    // Blocks of eight: eight reds, eight greens, eight blues, eight indices;
    // the last block padded with an entry no colour is near.
    box.Offset = static_cast<std::int32_t>(pool_.size());
    int count = 0;
    std::int16_t block[4][Lanes];
    for (int i = 0; i < 256; ++i) {
        // Equality must pass: such an entry can tie at one colour and win by its lower index.
        if (nearest[i] <= bound) {
            const int lane = count % Lanes;
            block[0][lane] = static_cast<std::int16_t>(red_[i]);
            block[1][lane] = static_cast<std::int16_t>(green_[i]);
            block[2][lane] = static_cast<std::int16_t>(blue_[i]);
            block[3][lane] = static_cast<std::int16_t>(i);
            if (++count % Lanes == 0) {
                pool_.insert(pool_.end(), &block[0][0], &block[0][0] + 4 * Lanes);
            }
        }
    }
    if (count % Lanes != 0) {
        for (int lane = count % Lanes; lane < Lanes; ++lane) {
            block[0][lane] = block[1][lane] = block[2][lane] = Padding;
            // Index 0 is only a filler, since a padded lane's distance always exceeds that of a
            // real entry.
            block[3][lane] = 0;
        }
        pool_.insert(pool_.end(), &block[0][0], &block[0][0] + 4 * Lanes);
    }
    // Counts blocks, not entries: with eight lanes, 17 entries give 3.
    box.Count = (count + Lanes - 1) / Lanes;
}

std::uint8_t FineNearest::Find(int r, int g, int b) {
    // Channels must lie in 0 to 255, or the cell falls outside its box or the table.
    const int cell = ((r >> BoxShift) << (2 * (8 - BoxShift))) |
                     ((g >> BoxShift) << (8 - BoxShift)) | (b >> BoxShift);
    TBox& box = boxes_[static_cast<std::size_t>(cell)];
    if (box.Offset < 0) {
        BuildBox(box, cell);
    }
    // Taken after BuildBox, whose inserts can move the pool's storage.
    const std::int16_t* p = pool_.data() + box.Offset;
    // Per lane the smallest key, distance x 256 + index, over the blocks: the
    // smallest of all is the nearest entry, the lowest index among equals.
    // Distances stay below 2^23 (padding included), so keys fit 31 bits.
#if defined(__SSE2__)
    const auto load = [](const std::int16_t* q) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    };
    const auto smaller = [](__m128i x, __m128i y) {
        // SSE2 has no 32-bit minimum, so a compare mask picks each lane; the signed compare is
        // right because keys are never negative.
        const __m128i less = _mm_cmplt_epi32(x, y);
        return _mm_or_si128(_mm_and_si128(less, x), _mm_andnot_si128(less, y));
    };
    const __m128i vr = _mm_set1_epi16(static_cast<short>(r));
    const __m128i vg = _mm_set1_epi16(static_cast<short>(g));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    const __m128i zero = _mm_setzero_si128();
    __m128i best = _mm_set1_epi32(INT_MAX);
    for (int n = 0; n < box.Count; ++n, p += 4 * Lanes) {
        const __m128i dr = _mm_sub_epi16(load(p), vr);
        const __m128i dg = _mm_sub_epi16(load(p + Lanes), vg);
        const __m128i db = _mm_sub_epi16(load(p + 2 * Lanes), vb);
        const __m128i rgLo = _mm_unpacklo_epi16(dr, dg), rgHi = _mm_unpackhi_epi16(dr, dg);
        const __m128i bLo = _mm_unpacklo_epi16(db, zero), bHi = _mm_unpackhi_epi16(db, zero);
        // Multiplying the interleaved pairs by themselves and adding neighbours gives red squared
        // plus green squared per lane; blue is paired with zero to widen it the same way.
        const __m128i dLo = _mm_add_epi32(_mm_madd_epi16(rgLo, rgLo), _mm_madd_epi16(bLo, bLo));
        const __m128i dHi = _mm_add_epi32(_mm_madd_epi16(rgHi, rgHi), _mm_madd_epi16(bHi, bHi));
        const __m128i ids = load(p + 3 * Lanes);
        const __m128i keyLo = _mm_or_si128(_mm_slli_epi32(dLo, 8), _mm_unpacklo_epi16(ids, zero));
        const __m128i keyHi = _mm_or_si128(_mm_slli_epi32(dHi, 8), _mm_unpackhi_epi16(ids, zero));
        best = smaller(best, smaller(keyLo, keyHi));
    }
    // Folds four lanes into one: first the halves are swapped and compared, then the neighbours,
    // leaving the minimum in lane 0.
    best = smaller(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(1, 0, 3, 2)));
    best = smaller(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::uint8_t>(_mm_cvtsi128_si32(best) & 0xFF);
#else
    int best = INT_MAX;
    for (int n = 0; n < box.Count; ++n, p += 4 * Lanes) {
        for (int k = 0; k < Lanes; ++k) {
            const int d =
                Square(p[k] - r) + Square(p[Lanes + k] - g) + Square(p[2 * Lanes + k] - b);
            // At distance 5, indices 3 and 7 give keys 1283 and 1287, so the lower index wins.
            best = std::min(best, d << 8 | p[3 * Lanes + k]);
        }
    }
    return static_cast<std::uint8_t>(best & 0xFF);
#endif
}

std::uint8_t FineNearest::Scan(int r, int g, int b) const {
    int best = INT_MAX;
    int index = 0;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = palette_[i];
        const int d = Square(c.R - r) + Square(c.G - g) + Square(c.B - b);
        // The strict comparison keeps the lowest index among equals, matching Find.
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return static_cast<std::uint8_t>(index);
}

} // namespace pellisca
