#pragma once

#include "platform/ZipArchive.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// One entry's data as it goes into the archive: raw deflate (window 15,
// memory level 9, default strategy) or, at level 0, the data itself.
struct ZipCompressed {
    bool Deflated = false;
    std::vector<std::uint8_t> Bytes; // the deflate stream; empty when stored
    std::uint32_t Crc = 0;           // crc32 of the uncompressed data
};

// The entry's level brought into 0 (stored) to 9.
int ZipLevel(int level);

// Compresses one entry; the result depends only on the data and the level.
// Throws PelliscaError when zlib fails.
ZipCompressed ZipCompress(std::span<const std::uint8_t> data, int level);

// Compresses every entry, the larger ones on up to `threads` threads at once
// (0: one per processor). Same result as one entry after the other.
std::vector<ZipCompressed> ZipCompressAll(const std::vector<ZipEntry>& entries, unsigned threads);

} // namespace pellisca
