#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// ZSoft PCX, versions 0 to 5, run-length coded or raw. Reading: 8 bits in one
// plane with the 256-colour palette at the end of the file (kept, 8-bit
// Bitmap); 8 bits in three planes (24-bit Bitmap) or four planes (32-bit,
// the fourth plane is alpha); 1 to 4 bits in one to four planes with the
// 16-colour header palette (8-bit Bitmap). Truncated or hostile files throw
// PelliscaError; sizes are checked against Bitmap::MaxSide/MaxPixels first.
Bitmap DecodePcx(std::span<const std::uint8_t> bytes);
// Manufacturer byte 0x0A, a known version and encoding, 1 to 8 bits in 1 to 4
// planes.
bool LooksLikePcx(std::span<const std::uint8_t> bytes);

// Version 5, run-length coded: an 8-bit Bitmap as one plane with its palette,
// a 24-bit one as three planes. Alpha of a 32-bit Bitmap is dropped.
std::vector<std::uint8_t> EncodePcx(const Bitmap& bitmap);

} // namespace pellisca
