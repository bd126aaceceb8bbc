#pragma once

#include "platform/Bitmap.h"

namespace pellisca {

// Lanczos3 resampling (windowed sinc, radius 3 source pixels, widened by the
// shrink factor when shrinking), separable: horizontal pass, then vertical.
// Edge pixels repeat outward. The result has 24 bits per pixel; a non-24-bit
// source is read through its 24-bit form. Throws PelliscaError for a source
// without pixels or a target size out of range.
Bitmap ResampleLanczos3(const Bitmap& source, int width, int height);

// Plain stretch by point sampling into a 24-bit image of the given size; a
// source without pixels leaves it black.
Bitmap StretchPointSampled(const Bitmap& source, int width, int height);

} // namespace pellisca
