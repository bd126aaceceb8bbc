#pragma once

#include "imaging/Rgb.h"
#include "platform/Bitmap.h"

namespace pellisca {

// The texture post-process, positions 0-100 of the brightness and saturation
// track bars; 50 leaves the image unchanged. The image must have 24 bits per
// pixel and is changed in place.
void AdjustBrightness(Bitmap& image, int position);
void AdjustSaturation(Bitmap& image, int position);

// The same operations through the general pixel engine (PaintThroughMask), one
// HSV conversion per pixel; AdjustBrightness and AdjustSaturation give the same
// bytes from tables.
void AdjustBrightnessReference(Bitmap& image, int position);
void AdjustSaturationReference(Bitmap& image, int position);

// The same operations on one colour (a one-pixel image).
Rgb AdjustBrightnessColor(Rgb colour, int position);
Rgb AdjustSaturationColor(Rgb colour, int position);

// Grey level of the post-process mask: trunc(|position - 50| x 255 / 50), at most 255.
std::uint8_t PostProcessLevel(int position);

} // namespace pellisca
