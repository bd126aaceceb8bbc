#pragma once

#include "mesh/TObjeto3D.h"
#include "platform/Bitmap.h"

#include <optional>
#include <vector>

namespace pellisca {

inline constexpr int WireBitmapSide = 256;
// Palette indices of a wire bitmap: grey (128, 128, 128) and white.
inline constexpr std::uint8_t WireBackground = 0;
inline constexpr std::uint8_t WireLine = 1;

// The wire of one material: a 256x256 8-bit bitmap (16-colour palette) filled
// grey, with the closed outline of every triangle of that material number in
// white, corner (u, v) at pixel (trunc(256 u), trunc(256 (1 - v))). Lines are
// drawn like the system's LineTo (last pixel left out; the next side draws
// it) and clipped to the bitmap. Nothing when the material has no triangle.
std::optional<Bitmap> DrawWireBitmap(const TObjeto3D& objeto, int material);
// The same over the triangles of every material of materials.
std::optional<Bitmap> DrawWireBitmap(const TObjeto3D& objeto, const std::vector<int>& materials);

} // namespace pellisca
