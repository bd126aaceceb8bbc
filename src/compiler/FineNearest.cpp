/*
 * Finds the exact nearest of 256 palette colours by squared RGB distance. The colour cube is cut
 * into equal boxes, and the first Find in a box lists the entries that could win there, so later
 * calls compare only those. The lists share one growing pool, so Find changes the object and one
 * instance must not be used by several threads at once. Scan compares all 256 entries, keeps no
 * state and gives the same answer.
 */
#include "compiler/FinePalette.h"

#include <algorithm>
#include <climits>

namespace pellisca {

FineNearest::FineNearest(const Palette& palette)
    : palette_(palette), boxes_(BoxesPerSide * BoxesPerSide * BoxesPerSide) {
    // A candidate takes four ints, R, G, B and its index, so this is room for 4096 of them.
    pool_.reserve(4 * 4096);
}

namespace {

inline int Square(int v) {
    return v * v;
}

// Squared distances from a channel value to the nearest and farthest values
// of [lo, hi].
inline int Nearer(int c, int lo, int hi) {
    return c < lo ? Square(lo - c) : (c > hi ? Square(c - hi) : 0);
}
inline int Farther(int c, int lo, int hi) {
    // Holds for values outside the range too: for 10 and [32, 63] it takes the larger of -22 and
    // 53.
    return Square(std::max(c - lo, hi - c));
}

} // namespace

// Some entry lies within `bound` of every colour in the box, so an entry whose nearest possible
// distance is greater can never win. Entries equal to the bound stay because they may tie.
void FineNearest::BuildBox(TBox& box, int cell) {
    const int side = BoxesPerSide - 1;
    // Undoes the packing of the cell number in Find: red in the top bits, blue in the lowest.
    const int loR = ((cell >> (2 * (8 - BoxShift))) & side) * BoxSide;
    const int loG = ((cell >> (8 - BoxShift)) & side) * BoxSide;
    const int loB = (cell & side) * BoxSide;
    const int span = BoxSide - 1;
    int nearest[256];
    int bound = INT_MAX;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = palette_[i];
        nearest[i] = Nearer(c.R, loR, loR + span) + Nearer(c.G, loG, loG + span) +
                     Nearer(c.B, loB, loB + span);
        const int farthest = Farther(c.R, loR, loR + span) + Farther(c.G, loG, loG + span) +
                             Farther(c.B, loB, loB + span);
        bound = std::min(bound, farthest);
    }
    box.Offset = static_cast<std::int32_t>(pool_.size());
    for (int i = 0; i < 256; ++i) {
        if (nearest[i] <= bound) {
            const PaletteEntry& c = palette_[i];
            pool_.insert(pool_.end(), {c.R, c.G, c.B, i});
        }
    }
    box.Count =
        static_cast<std::int32_t>((pool_.size() - static_cast<std::size_t>(box.Offset)) / 4);
}

std::uint8_t FineNearest::Find(int r, int g, int b) {
    const int cell = ((r >> BoxShift) << (2 * (8 - BoxShift))) |
                     ((g >> BoxShift) << (8 - BoxShift)) | (b >> BoxShift);
    TBox& box = boxes_[static_cast<std::size_t>(cell)];
    if (box.Offset < 0) {
        BuildBox(box, cell);
    }
    // Taken after BuildBox, whose inserts may move the pool; boxes hold offsets for the same
    // reason.
    const std::int32_t* p = pool_.data() + box.Offset;
    int best = INT_MAX;
    int index = 0;
    for (int k = 0; k < box.Count; ++k, p += 4) {
        const int d = Square(p[0] - r) + Square(p[1] - g) + Square(p[2] - b);
        // Strictly less, with candidates kept in palette order, so the lowest index wins a tie, as
        // in Scan.
        if (d < best) {
            best = d;
            index = p[3];
        }
    }
    return static_cast<std::uint8_t>(index);
}

std::uint8_t FineNearest::Scan(int r, int g, int b) const {
    int best = INT_MAX;
    int index = 0;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = palette_[i];
        const int d = Square(c.R - r) + Square(c.G - g) + Square(c.B - b);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return static_cast<std::uint8_t>(index);
}

} // namespace pellisca
