#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// Decodes a PNG file with libpng. Paletted files (1 to 8 bits) give an 8-bit
// Bitmap with their palette, padded with black to 256 entries (the alpha of
// palette entries is dropped); grey below 8 bits gives 8 bits with a grey
// ramp. Files with an alpha channel or a transparent colour give 32 bits, the
// rest 24 bits; 16-bit samples keep their high byte. The declared size is
// checked with Bitmap::CheckSize before anything is allocated. Throws
// PelliscaError("Invalid PNG file: ...").
Bitmap DecodePng(std::span<const std::uint8_t> bytes);

// An 8-bit Bitmap becomes an indexed PNG with all 256 palette entries, a
// 24-bit one RGB, a 32-bit one RGBA. Throws PelliscaError when it cannot.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);

} // namespace pellisca
