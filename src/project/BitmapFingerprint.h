#pragma once

#include "platform/Bitmap.h"

#include <cstdint>

namespace pellisca {

// A 64-bit digest of an image's size, depth, pixels and colours: tells an
// unchanged image from a changed one without keeping a copy of it.
std::uint64_t BitmapFingerprint(const Bitmap& image);

} // namespace pellisca
