#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>

namespace pellisca {

// Decodes the first image of a GIF file with giflib: 8 bits with the image's
// colour table (its own or the global one) padded with black to 256 entries,
// transparent pixels keeping the transparent index. The picture is the
// logical screen; where the first image leaves part of it uncovered, that part
// takes the transparent index, or without one the picture becomes 32 bits
// with that part fully transparent. Sizes are checked with Bitmap::CheckSize
// before anything is allocated. Throws PelliscaError("Invalid GIF file: ...").
Bitmap DecodeGif(std::span<const std::uint8_t> bytes);

} // namespace pellisca
