#pragma once

// The compressed second chain of a texture (bHasComp): the copy that the
// S3TC renderers draw instead of the 256-colour mips.

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellisca {

// One level of a compressed chain: its size and its stored blocks.
struct TCompressedMip {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Blocks;
};

// The largest side of a copy.
inline constexpr int kHighResolutionMaxSide = 2048;

struct TCopySize {
    int Width = 0;
    int Height = 0;
};

// The copy's size for a source of sourceWidth x sourceHeight and a texture
// of textureWidth x textureHeight: each side of the source rounded down to a
// power of two, at most 2048, and never below the texture's side.
TCopySize HighResolutionSize(int sourceWidth, int sourceHeight, int textureWidth,
                             int textureHeight);

// A 24-bit image halved by averaging each 2 x 2 block (rounded to nearest).
Bitmap HalveAveraged(const Bitmap& image);

// count DXT1 levels of source at width x height (resampled with Lanczos3 when
// the sizes differ), each next level the previous true-colour level halved
// by HalveAveraged. The blocks of each level are encoded on threads threads;
// the bytes are the same for any count. Throws PelliscaError for a source
// without pixels or a count outside 1..FloorLog2(min(width, height)) + 1.
std::vector<TCompressedMip> BuildDxt1Chain(const Bitmap& source, int width, int height, int count,
                                           int threads = 1);

} // namespace pellisca
