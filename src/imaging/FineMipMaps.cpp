#include "imaging/FineMipMaps.h"

#include "imaging/FineLookup.h"

#include <algorithm>

namespace pellisca {

TMipMaps BuildMipMaps(const Bitmap& image, int count, const Palette& palette,
                      PaletteQuality quality) {
    if (quality == PaletteQuality::Classic) {
        return BuildMipMaps(image, count, palette);
    }
    // The checks and their messages are the classic ones: one level mapped
    // there, then every level here.
    const int levels = FloorLog2(std::min(image.Width(), image.Height())) + 1;
    if (image.Empty() || count < 1 || count > levels) {
        return BuildMipMaps(image, count, palette); // throws
    }
    TMipMaps result;
    result.Entries = palette;
    // One lookup for the levels: its answers depend on the palette alone.
    FineLookup lookup(palette);
    result.Mips = MapMipLevels(
        image, count, [&](const Bitmap& level) { return MapToPaletteFine(level, lookup); });
    return result;
}

TUtxColor MipZeroColor(const Bitmap& image, const Palette& palette, PaletteQuality quality) {
    if (quality == PaletteQuality::Classic || image.Empty()) {
        return MipZeroColor(image, palette);
    }
    const Bitmap full = image.To24Bit();
    const std::uint8_t* p = full.Row(full.Height() / 2) + (full.Width() / 2) * 3;
    const PaletteEntry& entry = palette[FineNearest(palette).Find(p[0], p[1], p[2])];
    return {entry.R, entry.G, entry.B, 0};
}

} // namespace pellisca
