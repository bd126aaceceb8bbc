#pragma once

// A bitmap turned into the RGBA8 texels of an OpenGL texture.

#include "platform/Bitmap.h"
#include "render/Scene.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pellisca {

// How a texture's alpha channel is made.
struct TTexelAlpha {
    AlphaSource Source = AlphaSource::Default;
    std::array<std::uint8_t, 3> KeyColor{}; // only for KeyColor
    int FixedAlpha = 255;                   // only for Fixed, clamped to 0-255
    bool operator==(const TTexelAlpha&) const = default;
};

// The material's alpha settings with the unused ones zeroed, so that equal
// results mean equal texels.
TTexelAlpha TexelAlphaOf(const TMaterial& material);

// Width * Height texels of R, G, B, A, the image's bottom row first (texture
// row 0 at v = 0). Alpha: Default is 255, or the pixel's own for 32 bits;
// KeyColor is 0 where R, G, B equal the key exactly and 255 elsewhere; Fixed
// is FixedAlpha everywhere. Throws PelliscaError for a depth other than 8, 24
// or 32 bits or pixel data of the wrong size.
std::vector<std::uint8_t> ToRgbaTexels(const Bitmap& image, const TTexelAlpha& alpha);

} // namespace pellisca
