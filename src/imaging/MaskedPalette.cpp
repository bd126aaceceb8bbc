/*
 * Keeps one colour of a texture at palette index 0 while the image is turned into true colour and
 * back to 256 entries. SplitMaskColor takes a paletted image apart into a 24-bit copy and a mask,
 * and QuantizeMasked joins the two again after the copy has been worked on. KeyColourMask and
 * QuantizeKeyed do the same for images that mark the spot by an exact colour instead of a palette
 * entry. KeepMaskedPaletted is the short way for an image that stays on its own palette.
 */
#include "imaging/MaskedPalette.h"

#include "imaging/FinePalette.h"
#include "platform/Error.h"

#include <algorithm>

namespace pellisca {

Rgb SplitMaskColor(Bitmap& processed, Bitmap& mask) {
    if (processed.BitsPerPixel() != 8) {
        throw PelliscaError("SplitMaskColor: the texture is not a paletted image");
    }
    const PaletteEntry& first = processed.Colors()[0];
    // Taken by value, because first refers into the palette of processed, which is replaced at the
    // end.
    const Rgb maskColour{first.R, first.G, first.B};
    // Which palette entries carry the mask colour.
    bool masked[256];
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = processed.Colors()[i];
        // Entries are compared by colour, so duplicates of entry 0 count as masked too. The table
        // leaves one lookup per pixel.
        masked[i] = c.R == maskColour.R && c.G == maskColour.G && c.B == maskColour.B;
    }
    mask = Bitmap(processed.Width(), processed.Height(), 8);
    mask.Colors()[1] = {255, 255, 255, 0};
    const std::vector<std::uint8_t>& indices = processed.Pixels();
    std::vector<std::uint8_t>& out = mask.Pixels();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        out[i] = masked[indices[i]] ? 1 : 0;
    }
    // Must follow the loop above, which still reads the palette indices through a reference into
    // processed.
    processed = processed.To24Bit();
    return maskColour;
}

Bitmap KeepMaskedPaletted(const Bitmap& image) {
    if (image.BitsPerPixel() != 8) {
        throw PelliscaError("KeepMaskedPaletted: the texture is not a paletted image");
    }
    Bitmap kept = image;
    const PaletteEntry& first = kept.Colors()[0];
    bool masked[256];
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = kept.Colors()[i];
        masked[i] = c.R == first.R && c.G == first.G && c.B == first.B;
    }
    for (std::uint8_t& index : kept.Pixels()) {
        if (masked[index]) {
            // Only the index changes, not the colour seen: the old entry has the same red, green
            // and blue as entry 0.
            index = 0;
        }
    }
    return kept;
}

namespace {

bool IsWhite(const Bitmap& mask, std::size_t pixel) {
    // Pixels are addressed by their running number, so rows must be stored without gaps. A 32-bit
    // mask is judged by its first three bytes; the fourth is ignored.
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
    // The mask is read with the texture's pixel numbers, so a different size would pair up the
    // wrong pixels or read past its end.
    if (mask.Width() != processed.Width() || mask.Height() != processed.Height()) {
        throw PelliscaError("QuantizeMasked: the mask image does not have the texture's size");
    }
    const std::vector<PaletteEntry> found = QuantizePalette({&processed}, 255, quality);
    Palette palette{};
    palette[0] = {maskColour.R, maskColour.G, maskColour.B, 0};
    for (int i = 0; i < 255; ++i) {
        // The found colours move up by one to leave entry 0 to the mask colour, which is why only
        // 255 are asked for.
        palette[i + 1] = found[i];
    }
    Bitmap mapped = MapToPalette(processed, palette, quality);
    std::vector<std::uint8_t>& indices = mapped.Pixels();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (IsWhite(mask, i)) {
            indices[i] = 0;
        }
    }
    // processed is replaced only here, so an exception from any step above leaves it as it was.
    processed = std::move(mapped);
}

Bitmap KeyColourMask(const Bitmap& image, Rgb key) {
    const Bitmap full = image.BitsPerPixel() == 24 ? Bitmap() : image.To24Bit();
    const Bitmap& source = image.BitsPerPixel() == 24 ? image : full;
    Bitmap mask(source.Width(), source.Height(), 8);
    mask.Colors()[1] = {255, 255, 255, 0};
    const std::uint8_t* p = source.Pixels().data();
    std::vector<std::uint8_t>& out = mask.Pixels();
    for (std::size_t i = 0; i < out.size(); ++i, p += 3) {
        out[i] = p[0] == key.R && p[1] == key.G && p[2] == key.B ? 1 : 0;
    }
    return mask;
}

bool HasKeyColour(const Bitmap& image, Rgb key) {
    const Bitmap mask = KeyColourMask(image, key);
    const std::vector<std::uint8_t>& pixels = mask.Pixels();
    return std::find(pixels.begin(), pixels.end(), std::uint8_t{1}) != pixels.end();
}

// Unlike QuantizeMasked, the masked pixels have no say in the palette, and index 0 is kept from
// the other pixels.
void QuantizeKeyed(Bitmap& processed, const Bitmap& mask, Rgb keyColour, PaletteQuality quality) {
    if (mask.Width() != processed.Width() || mask.Height() != processed.Height()) {
        throw PelliscaError("QuantizeKeyed: the mask image does not have the texture's size");
    }
    if (processed.BitsPerPixel() != 24) {
        processed = processed.To24Bit();
    }
    const std::size_t count = processed.Pixels().size() / 3;
    std::vector<char> key(count);
    std::size_t others = 0;
    for (std::size_t i = 0; i < count; ++i) {
        key[i] = IsWhite(mask, i) ? 1 : 0;
        others += key[i] ? 0 : 1;
    }
    // The quantizer sees only the other pixels, gathered in one row.
    std::vector<PaletteEntry> found(255, PaletteEntry{0, 0, 0, 0});
    // When every pixel is masked there is nothing to quantize, and the 255 black entries stand.
    if (others != 0) {
        Bitmap rest(static_cast<int>(others), 1, 24);
        std::uint8_t* to = rest.Pixels().data();
        const std::uint8_t* from = processed.Pixels().data();
        for (std::size_t i = 0; i < count; ++i, from += 3) {
            if (!key[i]) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to += 3;
            }
        }
        found = QuantizePalette({&rest}, 255, quality);
    }
    Palette palette{};
    palette[0] = {keyColour.R, keyColour.G, keyColour.B, 0};
    for (int i = 0; i < 255; ++i) {
        palette[i + 1] = found[i];
        // An entry the quantizer made of colours around the key would read
        // back as the key: one step off it.
        PaletteEntry& e = palette[i + 1];
        if (e.R == keyColour.R && e.G == keyColour.G && e.B == keyColour.B) {
            // The direction depends on the value so that the byte cannot wrap: 255 becomes 254 and
            // 0 becomes 1. With a black key and no other pixels, entries 1 to 255 all end up as
            // (0, 0, 1).
            e.B = static_cast<std::uint8_t>(e.B < 128 ? e.B + 1 : e.B - 1);
        }
    }
    // Mapped with entry 0 a copy of entry 1, so that an answer 0 is entry 1
    // with the same error; key pixels are entry 1's colour exactly, so they
    // add no error of their own.
    Palette mapping = palette;
    mapping[0] = palette[1];
    Bitmap source = processed;
    std::uint8_t* p = source.Pixels().data();
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        if (key[i]) {
            p[0] = palette[1].R;
            p[1] = palette[1].G;
            p[2] = palette[1].B;
        }
    }
    Bitmap mapped = MapToPalette(source, mapping, quality);
    std::vector<std::uint8_t>& indices = mapped.Pixels();
    for (std::size_t i = 0; i < count; ++i) {
        // Raises an answer of 0 to 1, the entry it was a copy of during mapping.
        indices[i] = key[i] ? 0 : std::max<std::uint8_t>(indices[i], 1);
    }
    mapped.Colors() = palette;
    processed = std::move(mapped);
}

} // namespace pellisca
