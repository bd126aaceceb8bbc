#pragma once

#include "imaging/Rgb.h"
#include "platform/Bitmap.h"

#include <cstdint>

namespace pellisca {

// Painting modes; 0 to 3 are the texture editor's tools in tab order.
namespace PaintMode {
inline constexpr int Saturation = -2; // pixel hue and value, colour's saturation
inline constexpr int Brightness = -1; // pixel hue, colour's saturation and value
inline constexpr int Brush = 0;       // the colour
inline constexpr int Tint = 1;        // colour's hue, pixel's saturation and value
inline constexpr int Lighten = 2;     // adds 255 x weight
inline constexpr int Darken = 3;      // subtracts 255 x weight
} // namespace PaintMode

// Writes every destination pixel from the source pixel, the mask pixel (its
// blue channel / 255 is the weight) and the colour. Source and mask must be
// 24-bit images of one size; the destination is made that size and 24 bits
// when it is not. The destination may be the source itself.
void PaintThroughMask(const Bitmap& source, const Bitmap& mask, Rgb colour, int mode,
                      Bitmap& destination);

// The same as PaintThroughMask with a mask filled with grey (level, level, level),
// without building the mask.
void PaintThroughUniformMask(const Bitmap& source, std::uint8_t level, Rgb colour, int mode,
                             Bitmap& destination);

} // namespace pellisca
