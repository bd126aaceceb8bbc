/*
 * Turns a texture reader object into either a listing summary or a displayable image. Both routes
 * first require the object to be a texture whose data has been parsed; the summary answers nothing
 * when it is not, while the decoding functions throw. Decoding then takes the first mip of the
 * main or the compressed chain and converts its palette or channel order into a separate image.
 */
#include "packagelib/TextureSummary.h"

#include "packagelib/TUTObjectClassTexture.h"
#include "packagelib/TextureFormats.h"
#include "platform/Error.h"

#include <array>

namespace pellisca {

namespace {

// Keeps the chain's order, so entry 0 is the size of mip 0; no pixels are copied.
std::vector<TUTMipSize> SizesOf(const std::vector<TUTBitmap>& mips) {
    std::vector<TUTMipSize> sizes;
    sizes.reserve(mips.size());
    for (const TUTBitmap& mip : mips) {
        sizes.push_back({mip.Width, mip.Height});
    }
    return sizes;
}

// The result refers to the caller's object, so it is valid only as long as that object lives.
const TUTObjectClassTexture& ReadTexture(const TUTObject& object) {
    const auto* texture = dynamic_cast<const TUTObjectClassTexture*>(&object);
    if (texture == nullptr || !texture->IsParsed()) {
        throw PelliscaError(object.GetObjectName() + " is not a texture that was read");
    }
    return *texture;
}

} // namespace

// The format code is the index into this table, so the order of the names must not change: 3 gives
// "DXT1", while 12 and -1 give "Unknown (12)" and "Unknown (-1)".
std::string TextureFormatName(int format) {
    static const std::array<const char*, 12> names{"P8",   "RGBA7", "RGB16",  "DXT1",
                                                   "RGB8", "RGBA8", "NODATA", "DXT3",
                                                   "DXT5", "L8",    "G16",    "RRRGGGBBB"};
    if (format >= 0 && format < static_cast<int>(names.size())) {
        return names[static_cast<std::size_t>(format)];
    }
    return "Unknown (" + std::to_string(format) + ")";
}

std::optional<TUTTextureSummary> SummarizeTexture(const TUTObject& object) {
    const auto* texture = dynamic_cast<const TUTObjectClassTexture*>(&object);
    if (texture == nullptr || !texture->IsParsed()) {
        return std::nullopt;
    }
    TUTTextureSummary summary;
    summary.FormatCode = texture->GetFormat();
    summary.Format = TextureFormatName(summary.FormatCode);
    summary.Mips = SizesOf(texture->GetMips());
    summary.CompMips = SizesOf(texture->GetCompMips());
    return summary;
}

namespace {

Bitmap ImageOf(const TUTBitmap& mip) {
    Bitmap image(mip.Width, mip.Height, mip.BitsPerPixel);
    if (mip.BitsPerPixel == 8) {
        // Pixels stay palette indices here; only the colour table decides how they look.
        image.Pixels() = mip.Pixels;
        if (mip.Palette) {
            image.Colors() = *mip.Palette;
        } else {
            // Without a palette, index i is shown as grey level i, so 128 becomes (128, 128, 128).
            for (std::size_t i = 0; i < image.Colors().size(); ++i) {
                const auto grey = static_cast<std::uint8_t>(i);
                image.Colors()[i] = PaletteEntry{grey, grey, grey, 0};
            }
        }
        return image;
    }
    // The game stores blue first; the image wants red first.
    const std::size_t step = static_cast<std::size_t>(mip.BitsPerPixel / 8);
    std::vector<std::uint8_t>& out = image.Pixels();
    // The same offset serves both buffers, so the image must have the mip's row layout and at
    // least as many bytes. Stored bytes 10 20 30 come out as 30 20 10, and a fourth byte, present
    // at 32 bits, keeps its place. The bound stops before an incomplete last pixel.
    for (std::size_t i = 0; i + step <= mip.Pixels.size(); i += step) {
        out[i] = mip.Pixels[i + 2];
        out[i + 1] = mip.Pixels[i + 1];
        out[i + 2] = mip.Pixels[i];
        if (step == 4) {
            out[i + 3] = mip.Pixels[i + 3];
        }
    }
    return image;
}

} // namespace

Bitmap DecodeFirstMip(const TUTObject& object) {
    const TUTObjectClassTexture& texture = ReadTexture(object);
    const int format = texture.GetFormat();
    // Tested before the format, so a texture with neither mips nor a decoded format reports the
    // missing mips; it also guarantees that front() below has an element.
    if (texture.GetMips().empty()) {
        throw PelliscaError(object.GetObjectName() + " has no mip levels");
    }
    if (!IsDecodedTextureFormat(format)) {
        throw PelliscaError(object.GetObjectName() + ": texture format " +
                            TextureFormatName(format) + " is not decoded");
    }
    return ImageOf(texture.GetMips().front());
}

std::optional<Bitmap> DecodeFirstCompMip(const TUTObject& object) {
    const TUTObjectClassTexture& texture = ReadTexture(object);
    // The compressed chain has its own format, separate from the main one. Lacking a usable chain
    // is an ordinary answer here, unlike an object that ReadTexture rejects, which still throws.
    if (texture.GetCompMips().empty() || !IsDecodedTextureFormat(texture.GetCompFormat())) {
        return std::nullopt;
    }
    return ImageOf(texture.GetCompMips().front());
}

} // namespace pellisca
