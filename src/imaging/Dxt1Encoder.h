#pragma once

// DXT1 (S3TC BC1) blocks of an image: 4 x 4 pixels in 8 bytes, two RGB565
// end colours and sixteen 2-bit indices, rows of blocks top-down.

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellisca {

// Blocks a width x height image takes: each side divided by 4, rounded up
// (a side below 4 is one block, its other pixels unused).
std::size_t Dxt1BlockCount(int width, int height);

// The image (8, 24 or 32 bits per pixel; alpha is ignored) as DXT1 blocks,
// each block fitted by libsquish's cluster fit, then its end points moved a
// step at a time in 565 while that lowers the block's error. The block rows are spread
// over threads threads (1 or more); the bytes are the same for any count.
// Throws PelliscaError for an image without pixels.
std::vector<std::uint8_t> EncodeDxt1(const Bitmap& image, int threads = 1);

} // namespace pellisca
