/*
 * Computes the byte size of a bitmap, allocates its zeroed pixels and hands out row pointers into
 * them. Create relies on BitmapByteSize for its range check, and Row on the width and depth that
 * Create stored.
 */
#include "packagelib/TUTBitmap.h"

#include "platform/Error.h"

#include <algorithm>
#include <string>

namespace pellisca {

long long BitmapByteSize(int width, int bitsPerPixel, int height) {
    // A side of 0 is an empty mip; the other side must still be in range.
    if (width < 0 || height < 0 || !Bitmap::SizeFits(std::max(width, 1), std::max(height, 1))) {
        return -1;
    }
    // Widened before multiplying, so the product is formed in 64 bits: 256 x 128 at 24 bits is 256
    // * 128 * 3 = 98304.
    return static_cast<long long>(width) * height * (bitsPerPixel / 8);
}

void TUTBitmap::Create(int width, int bitsPerPixel, int height) {
    const long long bytes = BitmapByteSize(width, bitsPerPixel, height);
    if (bytes < 0) {
        throw PelliscaError("Texture bitmap of " + std::to_string(width) + "x" +
                            std::to_string(height) + " pixels is out of range");
    }
    Width = width;
    Height = height;
    BitsPerPixel = bitsPerPixel;
    Pixels.assign(static_cast<std::size_t>(bytes), 0);
}

std::uint8_t* TUTBitmap::Row(int y) {
    return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride());
}

const std::uint8_t* TUTBitmap::Row(int y) const {
    return Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride());
}

} // namespace pellisca
