#pragma once

#include "imaging/MipMaps.h"
#include "imaging/PaletteQuality.h"

namespace pellisca {

// BuildMipMaps and MipZeroColor with the mapping of the chosen quality:
// Classic is exactly BuildMipMaps / MipZeroColor; Fine maps every level with
// MapToPaletteFine. Same checks and errors.
TMipMaps BuildMipMaps(const Bitmap& image, int count, const Palette& palette,
                      PaletteQuality quality);
TUtxColor MipZeroColor(const Bitmap& image, const Palette& palette, PaletteQuality quality);

} // namespace pellisca
