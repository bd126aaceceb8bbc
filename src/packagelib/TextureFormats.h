#pragma once

#include "packagelib/TUTBitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pellisca {

// Values of a texture's Format property.
inline constexpr int kTextureFormatP8 = 0;
inline constexpr int kTextureFormatRgba7 = 1;
inline constexpr int kTextureFormatRgb16 = 2;
inline constexpr int kTextureFormatRgb8 = 4;
inline constexpr int kTextureFormatRgba8 = 5;
inline constexpr int kTextureFormatNoData = 6;
inline constexpr int kTextureFormatL8 = 9;
inline constexpr int kTextureFormatG16 = 10;

// Bits per pixel of the bitmap a format decodes to: 8, 24 or 32.
int TextureFormatBitsPerPixel(int format);
// False for the formats whose stored bytes are skipped (NODATA, above 10).
bool IsDecodedTextureFormat(int format);
// Stored bytes a decoded format needs for a width x height mip.
std::size_t StoredMipBytes(int format, int width, int height);

// Fills the bitmap (made with TextureFormatBitsPerPixel(format)) from the
// stored pixel data; data holds at least StoredMipBytes bytes.
void DecodeMipPixels(int format, std::span<const std::uint8_t> data, TUTBitmap& bitmap);

} // namespace pellisca
