/*
 * Separates the mask colour from a paletted texture and restores it when the 24-bit texture is
 * reduced to a palette again. SplitMaskColor yields the mask image and the colour, and
 * QuantizeMasked takes both, keeping palette entry 0 for the masked pixels. The mask must match
 * the texture's size by then, but its pixel format may differ.
 */
#include "compiler/MaskedPalette.h"

#include "compiler/FinePalette.h"
#include "platform/Error.h"

namespace pellisca {

Rgb SplitMaskColor(Bitmap& processed, Bitmap& mask) {
    if (processed.BitsPerPixel() != 8) {
        throw PelliscaError("SplitMaskColor: the texture is not a paletted image");
    }
    const PaletteEntry& first = processed.Colors()[0];
    const Rgb maskColour{first.R, first.G, first.B};
    // Which palette entries carry the mask colour.
    bool masked[256];
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = processed.Colors()[i];
        masked[i] = c.R == maskColour.R && c.G == maskColour.G && c.B == maskColour.B;
    }
    mask = Bitmap(processed.Width(), processed.Height(), 8);
    mask.Colors()[1] = {255, 255, 255, 0};
    // A reference into `processed`, so the mask has to be filled before the 24-bit copy replaces
    // that image below.
    const std::vector<std::uint8_t>& indices = processed.Pixels();
    std::vector<std::uint8_t>& out = mask.Pixels();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        out[i] = masked[indices[i]] ? 1 : 0;
    }
    processed = processed.To24Bit();
    return maskColour;
}

namespace {

// Only exact 255 in all three channels counts: a mask pixel of 254 leaves the texture's pixel
// unmasked.
bool IsWhite(const Bitmap& mask, std::size_t pixel) {
    const std::uint8_t* p = mask.Pixels().data();
    switch (mask.BitsPerPixel()) {
    case 8: {
        const PaletteEntry& c = mask.Colors()[p[pixel]];
        return c.R == 255 && c.G == 255 && c.B == 255;
    }
    case 24:
        p += pixel * 3;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    default:
        p += pixel * 4;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
}

} // namespace

void QuantizeMasked(Bitmap& processed, const Bitmap& mask, Rgb maskColour, PaletteQuality quality) {
    if (mask.Width() != processed.Width() || mask.Height() != processed.Height()) {
        throw PelliscaError("QuantizeMasked: the mask image does not have the texture's size");
    }
    // Entry 0 is taken, so 255 colours are requested and found[i] lands at i + 1. The loop reads
    // all 255 without checking the size.
    const std::vector<PaletteEntry> found = QuantizePalette({&processed}, 255, quality);
    Palette palette{};
    palette[0] = {maskColour.R, maskColour.G, maskColour.B, 0};
    for (int i = 0; i < 255; ++i) {
        palette[i + 1] = found[i];
    }
    Bitmap mapped = MapToPalette(processed, palette, quality);
    std::vector<std::uint8_t>& indices = mapped.Pixels();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Done after the mapping, because the colour search and diffusion may have given a masked
        // pixel another index.
        if (IsWhite(mask, i)) {
            indices[i] = 0;
        }
    }
    processed = std::move(mapped);
}

} // namespace pellisca
