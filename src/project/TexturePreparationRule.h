#pragma once

#include "models/TModelo.h"
#include "platform/Bitmap.h"

namespace pellisca {

// A freshly loaded texture image made fit for its section: 24 bits per pixel
// unless the section is Masked, which keeps the file's format.
Bitmap PrepareLoadedImage(Bitmap image, const TModeloPart& part);

} // namespace pellisca
