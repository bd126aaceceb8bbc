#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// What a GIF file says about its first image: the colour table it is drawn
// with (its own or the global one) and its transparent index (-1 for none).
struct GifFirstImage {
    std::vector<PaletteEntry> Colours;
    int TransparentIndex = -1;
};

// Walks the GIF blocks up to the end of the first image's data. Throws
// PelliscaError when the file ends before that (truncated) or has no image.
GifFirstImage ReadGifFirstImage(std::span<const std::uint8_t> bytes);

} // namespace pellisca
