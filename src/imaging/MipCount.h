#pragma once

#include "models/TModelo.h"
#include "platform/Bitmap.h"

namespace pellisca {

// Mipmap levels of a prepared image: 1 when justOneMipMap (the project's
// "Create just one mipmap") or the section has OneMipMap, otherwise
// floor(log2(min(width, height))) + 1. An image without pixels gets 1.
int MipCount(const Bitmap& image, const TModeloPart& section, bool justOneMipMap);

} // namespace pellisca
