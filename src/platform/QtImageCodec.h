#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

namespace pellisca {

// Decodes PNG, JPEG or GIF data with Qt's image reader; `format` is Qt's
// format name ("png", "jpeg", "gif"). Needs no application object. Indexed
// images give an 8-bit Bitmap with their palette padded with black to 256
// entries, images with alpha 32 bits, the rest 24 bits. The declared size is
// checked against Bitmap::MaxSide/MaxPixels before the pixels are read.
// Throws PelliscaError naming `nameForMessages` with the reader's message.
Bitmap DecodeWithQt(std::span<const std::uint8_t> bytes, const char* format,
                    const std::string& nameForMessages);

} // namespace pellisca
