#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace pellisca {

// Encodes an image with Qt's image writer; needs no application object.
// PNG keeps the format: an 8-bit Bitmap becomes an indexed PNG with all 256
// palette entries, a 24-bit one RGB, a 32-bit one RGBA. JPEG (quality 95)
// takes the colours only. Throws PelliscaError when the writer fails.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap);

} // namespace pellisca
