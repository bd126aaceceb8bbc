/*
 * Fills a table of palette entries packed with their colours, then diffuses images onto the
 * palette using its words. An image of another depth goes through a 24-bit copy first.
 */
#include "imaging/FineLookup.h"

#include "imaging/ErrorDiffusion.h"

namespace pellisca {

FineLookup::FineLookup(const Palette& palette) : nearest_(palette) {
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
        packed_[i] = static_cast<std::uint32_t>(i) | std::uint32_t{e.R} << 8 |
                     std::uint32_t{e.G} << 16 | std::uint32_t{e.B} << 24;
    }
}

Bitmap MapToPaletteFine(const Bitmap& image, FineLookup& lookup) {
    if (image.BitsPerPixel() != 24) {
        return MapToPaletteFine(image.To24Bit(), lookup);
    }
    // The lambda holds the lookup by reference, so boxes built here stay for later images.
    return DiffuseOntoPalette(
        image, lookup.Colors(), [&](int r, int g, int b) { return lookup.FindPacked(r, g, b); },
        [](int e) { return FineErrorPassedOn(e); });
}

} // namespace pellisca
