#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// The palette entry nearest to a colour: smallest sum of absolute channel
// differences, the lowest index among equals. Depends on the palette alone,
// so one object serves every image mapped onto that palette.
//
// The colour cube is split into 8 x 8 x 8 boxes; the first search in a box
// keeps the entries that can be nearest to some colour of the box (those no
// farther from the box than the box's farthest corner is from its best
// entry), in index order, and later searches in the box look at those only.
class NearestEntry {
public:
    explicit NearestEntry(const Palette& palette);

    const Palette& Colors() const { return palette_; }

    std::uint8_t Find(int r, int g, int b);

    // Every entry, without the boxes.
    std::uint8_t Scan(int r, int g, int b) const;

private:
    static constexpr int BoxShift = 5;
    static constexpr int BoxSide = 1 << BoxShift;
    static constexpr int BoxesPerSide = 256 / BoxSide;
    // Entries of a box within the pool: sixteen-lane blocks of red, green
    // and blue bytes, then the entries' indices.
    struct TBox {
        std::int32_t Offset = -1; // not built yet
        std::int32_t Blocks = 0;
    };

    void BuildBox(TBox& box, int r, int g, int b);

    Palette palette_;
    std::vector<TBox> boxes_;
    std::vector<std::uint8_t> pool_;
    alignas(16) std::int16_t red_[256];
    alignas(16) std::int16_t green_[256];
    alignas(16) std::int16_t blue_[256];
};

} // namespace pellisca
