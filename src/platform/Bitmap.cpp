/*
 * Creates zeroed images within fixed size limits and reduces them to 24-bit colour. The
 * constructor checks the depth and the sides before it allocates, and the same static checks serve
 * decoders that know a size before they have a bitmap.
 */
#include "platform/Bitmap.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

Bitmap::Bitmap(int width, int height, int bitsPerPixel) {
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) {
        throw PelliscaError("Invalid bitmap: " + std::to_string(bitsPerPixel) +
                            " bits per pixel is not supported");
    }
    // An empty bitmap (a side of 0) is allowed; anything else must fit.
    if (width < 0 || height < 0 || (width > 0 && height > 0)) {
        CheckSize(width, height, "Invalid bitmap");
    } else if (width > MaxSide || height > MaxSide) {
        // Reached with a side of 0 and the other too long. SizeFits refuses a zero side, so this
        // call throws for 0 x 20000, while 0 x 100 skips it.
        CheckSize(width, height, "Invalid bitmap");
    }
    width_ = width;
    height_ = height;
    bpp_ = bitsPerPixel;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bitsPerPixel / 8),
                   0);
}

bool Bitmap::SizeFits(long long width, long long height) {
    // The sides are bounded first, so the product cannot overflow. 16384 x 4096 is exactly
    // MaxPixels and fits; 16384 x 4097 does not.
    return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide &&
           width * height <= MaxPixels;
}

void Bitmap::CheckSize(long long width, long long height, const std::string& what) {
    if (!SizeFits(width, height)) {
        throw PelliscaError(what + ": size " + std::to_string(width) + "x" +
                            std::to_string(height) + " is out of range");
    }
}

Bitmap Bitmap::To24Bit() const {
    if (bpp_ == 24) {
        return *this;
    }
    Bitmap out(width_, height_, 24);
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::uint8_t* dst = out.pixels_.data();
    if (bpp_ == 8) {
        for (std::size_t i = 0; i < count; ++i) {
            // A one-byte index cannot run past the 256 entries.
            const PaletteEntry& c = palette_[pixels_[i]];
            dst[i * 3] = c.R;
            dst[i * 3 + 1] = c.G;
            dst[i * 3 + 2] = c.B;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            dst[i * 3] = pixels_[i * 4];
            dst[i * 3 + 1] = pixels_[i * 4 + 1];
            dst[i * 3 + 2] = pixels_[i * 4 + 2];
        }
    }
    return out;
}

} // namespace pellisca
