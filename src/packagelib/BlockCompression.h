#pragma once

#include "packagelib/TUTBitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pellisca {

// Texture formats stored as 4x4 blocks.
inline constexpr int kTextureFormatDxt1 = 3;
inline constexpr int kTextureFormatDxt3 = 7;
inline constexpr int kTextureFormatDxt5 = 8;

bool IsBlockFormat(int format);
// Bytes of one block: 8 for DXT1, 16 for DXT3 and DXT5.
std::size_t BlockBytes(int format);
// Stored bytes of a width x height mip: (width/4) x (height/4) blocks, each
// count at least 1.
std::size_t BlockDataSize(int format, int width, int height);

// Decodes blocks into a 32-bit bitmap (blue, green, red, alpha), writing the
// pixels that lie inside it. The data must hold BlockDataSize bytes.
void DecodeBlocks(int format, std::span<const std::uint8_t> data, TUTBitmap& bitmap);

} // namespace pellisca
