#pragma once

#include "models/TModelo.h"
#include "platform/Bitmap.h"
#include "platform/Prompt.h"

#include <string>

namespace pellisca {

// After a texture file is loaded: 24 bits per pixel, except that a Masked
// section keeps a paletted (8-bit) image with its palette. A 32-bit image is
// converted in a Masked section too: only paletted images get the mask
// handling and everything else works on 24 bits.
void PrepareBitmapForSection(Bitmap& image, const TModeloPart& section);

// The compile-time size rule of a section. When the section fixes a size and
// the image differs: a CannotResample section reports the mismatch through
// the prompt and keeps the image; otherwise the image is resampled (Lanczos3,
// point-sampled stretch when that fails) to the section's size. Any other
// failure leaves the image as it was.
void FitTextureToSection(Bitmap& image, const std::string& sectionName, const TModeloPart& section,
                         Prompt& prompt);

// The message shown for a CannotResample section whose texture has the wrong size.
std::string WrongSizeMessage(const std::string& sectionName, const TModeloPart& section);

} // namespace pellisca
