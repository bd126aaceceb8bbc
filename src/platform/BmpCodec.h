#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace pellisca {

// Windows BMP. Reading: 1, 4, 8, 16, 24 and 32 bits, RLE4 and RLE8,
// bottom-up and top-down, BITMAPINFOHEADER and later headers (and the old
// core header). 1/4/8-bit files give an 8-bit Bitmap with their palette
// (padded with black to 256); 16-bit gives 24 bits; 32-bit gives 32 bits.
// Truncated or hostile files throw PelliscaError; sizes are checked against
// Bitmap::MaxSide/MaxPixels before allocating.
Bitmap DecodeBmp(std::span<const std::uint8_t> bytes);
Bitmap LoadBmpFile(const std::filesystem::path& file);
bool LooksLikeBmp(std::span<const std::uint8_t> bytes); // "BM" signature

enum class BmpFormat {
    Indexed4, // 16 colours: palette entries 0-15 of an 8-bit Bitmap (pixels must be < 16)
    Indexed8, // 256-colour palette
    Rgb24,
};
// Encodes bottom-up, uncompressed. A 24/32-bit Bitmap can only be written as Rgb24.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap, BmpFormat format);
void SaveBmpFile(const std::filesystem::path& file, const Bitmap& bitmap, BmpFormat format);

} // namespace pellisca
