/*
 * Turns a palette or true-colour bitmap into packed RGBA bytes for a texture. TexelAlphaOf first
 * reduces a material to the alpha settings its source uses; ToRgbaTexels checks the bitmap's depth
 * and size, then copies the colours and applies those settings pixel by pixel.
 */
#include "render/TextureTexels.h"

#include "platform/Error.h"

#include <algorithm>
#include <string>

namespace pellisca {

TTexelAlpha TexelAlphaOf(const TMaterial& material) {
    TTexelAlpha alpha;
    alpha.Source = material.Alpha;
    if (material.Alpha == AlphaSource::KeyColor) {
        // Only the field the source reads is copied; the other keeps its default, so leftover
        // values cannot make two equal results compare unequal.
        alpha.KeyColor = material.KeyColor;
    } else if (material.Alpha == AlphaSource::Fixed) {
        // Without the clamp, the later cast to a byte would turn 300 into 44.
        alpha.FixedAlpha = std::clamp(material.FixedAlpha, 0, 255);
    }
    return alpha;
}

std::vector<std::uint8_t> ToRgbaTexels(const Bitmap& image, const TTexelAlpha& alpha) {
    const int bpp = image.BitsPerPixel();
    if (bpp != 8 && bpp != 24 && bpp != 32) {
        throw PelliscaError("Texture image of " + std::to_string(bpp) +
                            " bits per pixel cannot be shown");
    }
    // A negative size becomes 0 here, since casting it to an unsigned type would give a huge
    // count.
    const std::size_t width = static_cast<std::size_t>(std::max(image.Width(), 0));
    const std::size_t height = static_cast<std::size_t>(std::max(image.Height(), 0));
    // Rows must be unpadded: 3x2 pixels at 24 bits need exactly 18 bytes.
    if (image.Pixels().size() != width * height * static_cast<std::size_t>(bpp / 8)) {
        throw PelliscaError("Texture image of " + std::to_string(width) + "x" +
                            std::to_string(height) + " has pixel data of the wrong size");
    }
    std::vector<std::uint8_t> texels(width * height * 4);
    std::uint8_t* out = texels.data();
    const Palette& palette = image.Colors();
    const auto fixed = static_cast<std::uint8_t>(alpha.FixedAlpha);
    // The test compares before it decrements, so y runs from height - 1 to 0 and a height of 0
    // skips the loop.
    for (std::size_t y = height; y-- > 0;) {
        const std::uint8_t* in = image.Row(static_cast<int>(y));
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            std::uint8_t a = 255;
            if (bpp == 8) {
                const PaletteEntry& entry = palette[in[x]];
                out[0] = entry.R;
                out[1] = entry.G;
                out[2] = entry.B;
            } else {
                const std::uint8_t* pixel = in + x * static_cast<std::size_t>(bpp / 8);
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
                if (bpp == 32) {
                    a = pixel[3];
                }
            }
            switch (alpha.Source) {
            case AlphaSource::Default:
                break;
            case AlphaSource::KeyColor:
                // The key decides alone: a 32-bit pixel's own alpha is dropped even where the
                // colour does not match.
                a = out[0] == alpha.KeyColor[0] && out[1] == alpha.KeyColor[1] &&
                            out[2] == alpha.KeyColor[2]
                        ? 0
                        : 255;
                break;
            case AlphaSource::Fixed:
                a = fixed;
                break;
            }
            out[3] = a;
        }
    }
    return texels;
}

} // namespace pellisca
