#include "packagelib/TUTBitmap.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

long long BitmapByteSize(int width, int bitsPerPixel, int height) {
    if (width < 0 || height < 0 || width > Bitmap::MaxSide || height > Bitmap::MaxSide) {
        return -1;
    }
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels > Bitmap::MaxPixels) {
        return -1;
    }
    return pixels * (bitsPerPixel / 8);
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
