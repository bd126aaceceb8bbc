#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pellisca {

// One decoded mip level of a package texture: plain pixels, rows top to
// bottom without gaps. Byte order is the game's: blue, green, red (, alpha);
// 8-bit bitmaps hold palette indices.
class TUTBitmap {
public:
    TUTBitmap() = default;
    TUTBitmap(int width, int bitsPerPixel, int height) { Create(width, bitsPerPixel, height); }

    // Allocates zeroed pixels. Throws PelliscaError for a negative size or one
    // beyond the decoders' limits.
    void Create(int width, int bitsPerPixel, int height);
    std::uint8_t* Row(int y);
    const std::uint8_t* Row(int y) const;
    int Stride() const { return Width * (BitsPerPixel / 8); }
    // Replaces any previous table.
    void SetPalette(const ::pellisca::Palette& table) { Palette = table; }

    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    std::vector<std::uint8_t> Pixels;
    std::optional<::pellisca::Palette> Palette;
};

// Bytes of a bitmap of that size, without allocating; -1 when the size is
// negative or beyond the decoders' limits.
long long BitmapByteSize(int width, int bitsPerPixel, int height);

} // namespace pellisca
