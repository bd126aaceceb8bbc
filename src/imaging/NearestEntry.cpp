/*
 * Finds the palette entry with the smallest sum of absolute channel differences to a colour, the
 * lowest index among equals. With SSE2, Find locates the box of the colour cube that holds the
 * colour, has BuildBox collect that box's candidates on the first visit, and compares only those.
 * If even the best distance reaches the limit of a byte, it turns to Scan, which compares all 256
 * entries. Without SSE2, Find is just Scan, with the same answers. Find fills boxes_ and pool_ as
 * it goes, so calls on one object must not overlap between threads.
 */
#include "imaging/NearestEntry.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pellisca {

NearestEntry::NearestEntry(const Palette& palette) : palette_(palette) {
    // The channels are split into separate arrays so that one load brings in the same channel of
    // eight entries.
    for (int i = 0; i < 256; ++i) {
        red_[i] = palette[i].R;
        green_[i] = palette[i].G;
        blue_[i] = palette[i].B;
    }
#if defined(__SSE2__)
    boxes_.resize(BoxesPerSide * BoxesPerSide * BoxesPerSide);
    pool_.reserve(16 * 1024); // a few hundred boxes of a typical texture
#endif
}

#if defined(__SSE2__)

namespace {

inline __m128i Load(const std::int16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i LoadBytes(const std::uint8_t* p) {
    // An unaligned load, as the blocks in pool_ have no promised alignment.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i Abs16(__m128i v) {
    // SSE2 has no 16-bit absolute value, so this takes the larger of v and -v.
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

// The smallest of eight lanes, in every lane.
inline __m128i Smallest(__m128i v) {
    // Folds the halves, then the pairs, then the two lanes left, and finally copies lane 0 to the
    // others.
    v = _mm_min_epi16(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_min_epi16(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    v = _mm_min_epi16(v, _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_shuffle_epi32(_mm_shufflelo_epi16(v, 0), 0);
}

inline __m128i Distance(const std::int16_t* red, const std::int16_t* green,
                        const std::int16_t* blue, __m128i vr, __m128i vg, __m128i vb) {
    return _mm_add_epi16(
        _mm_add_epi16(Abs16(_mm_sub_epi16(Load(red), vr)), Abs16(_mm_sub_epi16(Load(green), vg))),
        Abs16(_mm_sub_epi16(Load(blue), vb)));
}

// Position of the first lane of the 'distance' blocks equal to 'smallest'.
inline int FirstAt(const std::int16_t* distance, int blocks, __m128i smallest) {
    for (int k = 0; k < blocks; ++k) {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(Load(distance + k * 8), smallest));
        if (mask != 0) {
            // The mask has two bits per lane, hence the division: a match in lane 3 sets bits 6
            // and 7, and 6 / 2 = 3. Taking the lowest bit of the first matching block gives the
            // lowest index among equals.
            return k * 8 + std::countr_zero(static_cast<unsigned>(mask)) / 2;
        }
    }
    return 0; // unreachable: some lane holds the smallest distance
}

} // namespace

std::uint8_t NearestEntry::Scan(int r, int g, int b) const {
    alignas(16) std::int16_t distance[256];
    const __m128i vr = _mm_set1_epi16(static_cast<short>(r));
    const __m128i vg = _mm_set1_epi16(static_cast<short>(g));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    // Above any real distance, which is at most 3 x 255 = 765.
    __m128i smallest = _mm_set1_epi16(0x7FFF);
    for (int i = 0; i < 256; i += 8) {
        const __m128i d = Distance(red_ + i, green_ + i, blue_ + i, vr, vg, vb);
        _mm_store_si128(reinterpret_cast<__m128i*>(distance + i), d);
        smallest = _mm_min_epi16(smallest, d);
    }
    return static_cast<std::uint8_t>(FirstAt(distance, 32, Smallest(smallest)));
}

// The colour only tells which box is meant; any other colour of the same box would give the same
// candidates.
void NearestEntry::BuildBox(TBox& box, int r, int g, int b) {
    // Per channel, the farthest a colour of the box is from an entry, and
    // the nearest it can be.
    const auto lo = [](int v) { return _mm_set1_epi16(static_cast<short>(v & ~(BoxSide - 1))); };
    const auto hi = [](int v) {
        return _mm_set1_epi16(static_cast<short>((v & ~(BoxSide - 1)) + BoxSide - 1));
    };
    const __m128i loR = lo(r), loG = lo(g), loB = lo(b);
    const __m128i hiR = hi(r), hiG = hi(g), hiB = hi(b);
    const __m128i zero = _mm_setzero_si128();
    // For a channel where the box spans 16 to 31, an entry at 40 is at most 24 away (from 16) and
    // at least 9 away (from 31). An entry inside the span has a nearest distance of 0.
    const auto farthest = [](__m128i p, __m128i l, __m128i h) {
        return _mm_max_epi16(_mm_sub_epi16(p, l), _mm_sub_epi16(h, p));
    };
    const auto nearest = [zero](__m128i p, __m128i l, __m128i h) {
        return _mm_max_epi16(zero, _mm_max_epi16(_mm_sub_epi16(l, p), _mm_sub_epi16(p, h)));
    };
    alignas(16) std::int16_t near[256];
    __m128i bound = _mm_set1_epi16(0x7FFF);
    for (int i = 0; i < 256; i += 8) {
        const __m128i pr = Load(red_ + i), pg = Load(green_ + i), pb = Load(blue_ + i);
        const __m128i far = _mm_add_epi16(
            _mm_add_epi16(farthest(pr, loR, hiR), farthest(pg, loG, hiG)), farthest(pb, loB, hiB));
        // The smallest of the farthest distances: wherever a colour lies in the box, some entry is
        // no farther from it than this.
        bound = _mm_min_epi16(bound, far);
        _mm_store_si128(reinterpret_cast<__m128i*>(near + i),
                        _mm_add_epi16(_mm_add_epi16(nearest(pr, loR, hiR), nearest(pg, loG, hiG)),
                                      nearest(pb, loB, hiB)));
    }
    bound = Smallest(bound);
    // An entry nearer to the box than 'bound' may win somewhere in it; any
    // other loses everywhere to the entry that gave 'bound'.
    alignas(16) std::int16_t kept[4][256 + 16];
    int count = 0;
    for (int i = 0; i < 256; i += 8) {
        // Strictly greater, so an entry exactly at the bound stays. It can tie with the winner,
        // and must be there if its index is lower.
        const __m128i out = _mm_cmpgt_epi16(Load(near + i), bound);
        // Packing leaves one byte per lane, so the mask has one bit per entry. If only lane 2 is
        // out, the mask is 4 and keep becomes 0xFB.
        unsigned keep =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(out, zero))) & 0xFF;
        while (keep != 0) {
            // Taking the lowest set bit first keeps the candidates in index order, on which the
            // choice among equals in Find depends.
            const int e = i + std::countr_zero(keep);
            keep &= keep - 1;
            kept[0][count] = red_[e];
            kept[1][count] = green_[e];
            kept[2][count] = blue_[e];
            kept[3][count] = static_cast<std::int16_t>(e);
            ++count;
        }
    }
    // Padding repeats the last entry: equally near, later, so never chosen.
    const int blocks = (count + 15) / 16;
    // count is at least 1, because the entry that gave the bound always passes its own test, so
    // count - 1 is valid. With 20 candidates, blocks is 2 and places 20 to 31 are filled.
    for (int j = count; j < blocks * 16; ++j) {
        for (int c = 0; c < 4; ++c) {
            kept[c][j] = kept[c][count - 1];
        }
    }
    const std::size_t offset = pool_.size();
    // An offset and not a pointer, since pool_ may move when a later box makes it grow.
    box.Offset = static_cast<std::int32_t>(offset);
    box.Blocks = blocks;
    // A block takes 64 bytes: 48 for its colours and 16 for its indices.
    pool_.resize(offset + static_cast<std::size_t>(blocks) * 64);
    std::uint8_t* out = pool_.data() + offset;
    for (int k = 0; k < blocks; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int j = 0; j < 16; ++j) {
                *out++ = static_cast<std::uint8_t>(kept[c][k * 16 + j]);
            }
        }
    }
    // The indices follow the colours of all blocks, so the search can step through the colours 48
    // bytes at a time.
    for (int j = 0; j < blocks * 16; ++j) {
        *out++ = static_cast<std::uint8_t>(kept[3][j]);
    }
}

std::uint8_t NearestEntry::Find(int r, int g, int b) {
    // Each channel must be within 0 to 255, or the box number would be wrong or outside boxes_.
    TBox& box = boxes_[static_cast<std::size_t>(
        ((r >> BoxShift) * BoxesPerSide + (g >> BoxShift)) * BoxesPerSide + (b >> BoxShift))];
    // Has to happen before the pool's address is taken below, as building can move the pool.
    if (box.Offset < 0) {
        BuildBox(box, r, g, b);
    }
    // Distances in saturating bytes, sixteen entries at a time (exact while
    // the nearest is closer than 255), widened to keys of distance x 256 +
    // position, biased for the signed minimum: the smallest key is the first
    // nearest entry.
    const std::uint8_t* block = pool_.data() + box.Offset;
    const int blocks = box.Blocks;
    const std::uint8_t* index = block + blocks * 48;
    const __m128i vr = _mm_set1_epi8(static_cast<char>(r));
    const __m128i vg = _mm_set1_epi8(static_cast<char>(g));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    const auto difference = [](__m128i p, __m128i v) {
        // One of the two saturating subtractions is 0 and the other is the absolute difference, so
        // the OR gives |p - v| in unsigned bytes.
        return _mm_or_si128(_mm_subs_epu8(p, v), _mm_subs_epu8(v, p));
    };
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i sixteen = _mm_set1_epi8(16);
    __m128i position = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i smallest = _mm_set1_epi16(0x7FFF);
    for (int k = 0; k < blocks; ++k, block += 48) {
        // The sums stop at 255 instead of wrapping: 200 + 100 gives 255, not 44, which would look
        // near.
        const __m128i d =
            _mm_xor_si128(_mm_adds_epu8(_mm_adds_epu8(difference(LoadBytes(block), vr),
                                                      difference(LoadBytes(block + 16), vg)),
                                        difference(LoadBytes(block + 32), vb)),
                          bias);
        // Distance 10 at position 5 becomes 0x8A05 with the bias, and 0x0A05 once it is taken off
        // below. The position in the low byte decides between equal distances in favour of the
        // earlier candidate.
        smallest = _mm_min_epi16(smallest, _mm_min_epi16(_mm_unpacklo_epi8(position, d),
                                                         _mm_unpackhi_epi8(position, d)));
        position = _mm_add_epi8(position, sixteen);
    }
    const int key = (_mm_cvtsi128_si32(Smallest(smallest)) & 0xFFFF) ^ 0x8000;
    // A distance byte of 255 may be exact or cut off, so the order of the candidates can no longer
    // be told from the keys.
    if (key >= 0xFF00) {
        return Scan(r, g, b); // every entry of the box 255 or more away
    }
    // The low byte is a place in the candidate list, which this turns into a palette index.
    return index[key & 0xFF];
}

#else

std::uint8_t NearestEntry::Scan(int r, int g, int b) const {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int d = std::abs(r - red_[i]) + std::abs(g - green_[i]) + std::abs(b - blue_[i]);
        // Strictly less, so the first of several equally near entries stays, as in the SSE2
        // version.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t NearestEntry::Find(int r, int g, int b) {
    return Scan(r, g, b);
}

#endif

} // namespace pellisca
