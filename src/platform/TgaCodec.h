#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// Truevision TGA, with or without the TGA 2.0 footer. Image types 1, 2, 3
// and their run-length forms 9, 10, 11; 8, 15, 16, 24 and 32 bits; colour maps
// of 15, 16, 24 or 32-bit entries starting at any first index; any origin
// corner. Colour-mapped 8-bit files give an 8-bit Bitmap with their palette,
// 32-bit files with alpha bits a 32-bit Bitmap, all others 24 bits.
// Truncated or hostile files throw PelliscaError; run-length packets that run
// past the image are cut at its end.
Bitmap DecodeTga(std::span<const std::uint8_t> bytes);
// TGA has no signature: true when the 18-byte header is consistent and the
// file goes on past the colour map.
bool LooksLikeTga(std::span<const std::uint8_t> bytes);

// Uncompressed, bottom-up, with the TGA 2.0 footer: an 8-bit Bitmap as a
// colour-mapped image with a 256-entry 24-bit map, 24 and 32-bit ones as true
// colour (32 bits with 8 alpha bits).
std::vector<std::uint8_t> EncodeTga(const Bitmap& bitmap);

} // namespace pellisca
