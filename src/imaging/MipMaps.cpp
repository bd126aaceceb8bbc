/*
 * Builds a texture's chain of 8-bit levels on a given palette, and picks a single colour to
 * represent the texture. BuildMipMaps checks the count, then lets MapMipLevels alternate between
 * mapping a level and shrinking the true-colour image with HalveBitmap. MipZeroColor sends one
 * pixel through the same kind of mapping.
 */
#include "imaging/MipMaps.h"

#include "imaging/PaletteMapper.h"
#include "platform/Error.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace pellisca {

int FloorLog2(int n) {
    return n <= 0 ? -1 : std::bit_width(static_cast<unsigned>(n)) - 1;
}

Bitmap HalveBitmap(const Bitmap& image) {
    const Bitmap source = image.BitsPerPixel() == 24 ? Bitmap{} : image.To24Bit();
    const Bitmap& from = image.BitsPerPixel() == 24 ? image : source;
    // A side of 1 would become 0 here; the count check in BuildMipMaps stops the chain before
    // that.
    Bitmap half(from.Width() / 2, from.Height() / 2, 24);
    for (int y = 0; y < half.Height(); ++y) {
        const std::uint8_t* in = from.Row(y * 2);
        std::uint8_t* out = half.Row(y);
        for (int x = 0; x < half.Width(); ++x) {
            std::memcpy(out + x * 3, in + x * 6, 3);
        }
    }
    return half;
}

TMipMaps BuildMipMaps(const Bitmap& image, int count, const Palette& palette) {
    if (image.Empty()) {
        throw PelliscaError("Cannot make mipmaps of an image without pixels");
    }
    // A 256x64 image allows 6 + 1 = 7 levels, the last one 4x1.
    const int levels = FloorLog2(std::min(image.Width(), image.Height())) + 1;
    if (count < 1 || count > levels) {
        throw PelliscaError("Cannot make " + std::to_string(count) + " mipmaps of a " +
                            std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
                            " image (at most " + std::to_string(levels) + ")");
    }
    TMipMaps result;
    result.Entries = palette;
    // One lookup for the levels: its searches depend on the palette alone,
    // and its cache is emptied of each level's answers before the next.
    PaletteLookup lookup(palette);
    result.Mips = MapMipLevels(image, count,
                               [&](const Bitmap& level) { return MapToPalette(level, lookup); });
    return result;
}

TUtxColor MipZeroColor(const Bitmap& image, const Palette& palette) {
    if (image.Empty()) {
        throw PelliscaError("Cannot take the colour of an image without pixels");
    }
    const Bitmap full = image.To24Bit();
    // Mapped as an image of its own, the pixel receives no diffused error from neighbours.
    Bitmap pixel(1, 1, 24);
    std::memcpy(pixel.Row(0), full.Row(full.Height() / 2) + (full.Width() / 2) * 3, 3);
    const Bitmap mapped = MapToPalette(pixel, palette);
    const PaletteEntry& entry = palette[mapped.Pixels()[0]];
    return {entry.R, entry.G, entry.B, 0};
}

} // namespace pellisca
