#pragma once

#include "imaging/UtxColor.h"
#include "platform/Bitmap.h"

#include <vector>

namespace pellisca {

// The mip levels of one texture, largest first, each an 8-bit image of
// palette indices, and the palette's 256 entries they index.
struct TMipMaps {
    std::vector<Bitmap> Mips;
    Palette Entries{};
};

// Position of the highest set bit: 256 gives 8, 200 gives 7, 1 gives 0.
int FloorLog2(int n);

// Halves a 24-bit image to (width div 2) x (height div 2) by point sampling:
// each new pixel is the top-left pixel of its 2 x 2 block.
Bitmap HalveBitmap(const Bitmap& image);

// The mapped levels of a chain: level 0 is map(image), each next level
// map() of the one before halved. count must already be checked.
template <typename MapLevel>
std::vector<Bitmap> MapMipLevels(const Bitmap& image, int count, MapLevel&& map) {
    std::vector<Bitmap> mips;
    mips.reserve(static_cast<std::size_t>(count));
    mips.push_back(map(image));
    Bitmap level = count > 1 ? HalveBitmap(image) : Bitmap{};
    for (int i = 1; i < count; ++i) {
        mips.push_back(map(level));
        if (i + 1 < count) {
            level = HalveBitmap(level);
        }
    }
    return mips;
}

// Maps a 24-bit copy of the image onto the palette, then halves the copy and
// maps again, count levels in all. Every level is mapped once from the
// true-colour halving, never from the previous 8-bit level. Throws
// PelliscaError for an image without pixels or a count outside
// 1..FloorLog2(min(width, height)) + 1.
TMipMaps BuildMipMaps(const Bitmap& image, int count, const Palette& palette);

// The texture's one-pixel colour: the image's centre pixel mapped onto the
// palette, as the chosen entry's R, G, B and A = 0.
TUtxColor MipZeroColor(const Bitmap& image, const Palette& palette);

} // namespace pellisca
