/*
 * Sizes a texture mip's stored bytes from its format number and expands them into a TUTBitmap of
 * 8, 24 or 32 bits per pixel. Block formats are passed to the block compression code for both size
 * and pixels, the others are handled here. The switches have to agree: DecodeMipPixels writes as
 * many bytes per pixel as TextureFormatBitsPerPixel gives, into a bitmap the caller has already
 * made.
 */
#include "packagelib/TextureFormats.h"

#include "packagelib/BlockCompression.h"
#include "platform/Error.h"

namespace pellisca {

int TextureFormatBitsPerPixel(int format) {
    switch (format) {
    case kTextureFormatP8:
        return 8;
    case kTextureFormatRgba7:
    case kTextureFormatDxt1:
    case kTextureFormatRgba8:
    case kTextureFormatDxt3:
    case kTextureFormatDxt5:
        return 32;
    default:
        return 24;
    }
}

bool IsDecodedTextureFormat(int format) {
    return format >= 0 && format <= 10 && format != kTextureFormatNoData;
}

std::size_t StoredMipBytes(int format, int width, int height) {
    if (IsBlockFormat(format)) {
        return BlockDataSize(format, width, height);
    }
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    switch (format) {
    case kTextureFormatP8:
    case kTextureFormatL8:
        return pixels;
    case kTextureFormatRgba7:
    case kTextureFormatRgba8:
        return pixels * 4;
    case kTextureFormatRgb16:
        return pixels * 6;
    case kTextureFormatRgb8:
        return pixels * 3;
    case kTextureFormatG16:
        return pixels * 2;
    default:
        // With 0 here the length check in DecodeMipPixels passes for an unknown format, and its
        // switch then leaves the bitmap as it was.
        return 0;
    }
}

void DecodeMipPixels(int format, std::span<const std::uint8_t> data, TUTBitmap& bitmap) {
    if (IsBlockFormat(format)) {
        DecodeBlocks(format, data, bitmap);
        return;
    }
    if (data.size() < StoredMipBytes(format, bitmap.Width, bitmap.Height)) {
        throw PelliscaError("Texture mip data is shorter than its size");
    }
    const std::size_t pixels =
        static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height);
    const std::uint8_t* in = data.data();
    std::uint8_t* out = bitmap.Pixels.data();
    switch (format) {
    case kTextureFormatP8:
    case kTextureFormatRgb8:
    case kTextureFormatRgba8:
        // The stored layout equals the bitmap's. The bitmap's size sets the length, so surplus
        // stored bytes are ignored.
        std::copy(in, in + bitmap.Pixels.size(), out);
        break;
    case kTextureFormatRgba7:
        for (std::size_t i = 0; i < pixels * 4; ++i) {
            // Seven-bit channels are doubled: 127 becomes 254, so 255 is not reached.
            out[i] = static_cast<std::uint8_t>(in[i] << 1);
        }
        break;
    case kTextureFormatRgb16:
        for (std::size_t i = 0; i < pixels * 3; ++i) {
            // Samples are stored low byte first and only the high byte is kept: 34 12 (0x1234)
            // gives 0x12.
            out[i] = in[2 * i + 1];
        }
        break;
    case kTextureFormatL8:
        for (std::size_t i = 0; i < pixels; ++i) {
            out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = in[i];
        }
        break;
    case kTextureFormatG16:
        for (std::size_t i = 0; i < pixels; ++i) {
            out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = in[2 * i + 1];
        }
        break;
    default:
        break;
    }
}

} // namespace pellisca
