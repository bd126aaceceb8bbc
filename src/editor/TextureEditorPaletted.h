#pragma once

#include "editor/TextureEditorBrush.h"
#include "imaging/Rgb.h"
#include "platform/Bitmap.h"

#include <cstdint>

namespace pellisca {

// The palette entry nearest to a colour among entries 1-255 (entry 0 is a
// masked texture's see-through colour): smallest sum of absolute channel
// differences, the lowest index among equals.
std::uint8_t NearestVisibleEntry(const Palette& palette, Rgb colour);

// Paints the area of a paletted (8-bit) image from the image before the
// stroke through the stroke mask: the tool works on the palette's colours
// and every covered pixel takes NearestVisibleEntry of its result, or entry
// 0 when paintMask is on. Pixels the mask does not cover keep their entry.
void PaintPalettedArea(const Bitmap& before, const Bitmap& mask, const PixelRect& area, Rgb colour,
                       int mode, bool paintMask, Bitmap& image);

} // namespace pellisca
