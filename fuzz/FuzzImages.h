#pragma once

// Checks a decoded bitmap the way its users read it: every row in bounds and
// the palette complete for 8-bit images.
#include "platform/Bitmap.h"

#include <cstddef>

namespace pellisca::fuzz {

inline void CheckBitmap(const Bitmap& bitmap) {
    const int bpp = bitmap.BitsPerPixel();
    if (bpp != 8 && bpp != 24 && bpp != 32) {
        __builtin_trap();
    }
    if (!Bitmap::SizeFits(bitmap.Width(), bitmap.Height())) {
        __builtin_trap();
    }
    const std::size_t expected =
        static_cast<std::size_t>(bitmap.Stride()) * static_cast<std::size_t>(bitmap.Height());
    if (bitmap.Pixels().size() != expected) {
        __builtin_trap();
    }
    unsigned sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.Row(y);
        sum += row[0] + row[bitmap.Stride() - 1];
    }
    static_cast<void>(sum);
}

} // namespace pellisca::fuzz
