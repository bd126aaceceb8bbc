#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// Decodes a JPEG file with libjpeg: always 24 bits (grey is spread to RGB,
// CMYK is taken as Adobe writes it). The declared size is checked with
// Bitmap::CheckSize before the pixels are decoded; a file that ends before
// its last scan is refused. Throws PelliscaError("Invalid JPEG file: ...").
Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes);

// Quality 95, the colours only. Throws PelliscaError when it cannot.
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap);

} // namespace pellisca
