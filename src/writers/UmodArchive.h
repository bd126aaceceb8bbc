#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellisca {

inline constexpr std::uint32_t UmodMagic = 0x9FE3C5A3u;
inline constexpr std::uint32_t UmodVersion = 1;
inline constexpr std::uint32_t UmodTrailerSize = 20;
// Sizes and offsets are 32-bit; the game reads them as signed.
inline constexpr std::uint64_t UmodMaxBytes = 0x7FFFFFFFu;

// One archive entry: its path inside the archive, its bytes and its flags
// (3 for the manifests, 0 for the files to install).
struct TUmodEntry {
    std::string ArchivePath;
    std::span<const std::uint8_t> Bytes;
    std::uint32_t Flags = 0;
};

// The whole archive: the entries' bytes back to back, the directory (entry
// count and name lengths as compact indices, then per entry the zero-ended
// path, offset, size and flags) and the 20-byte trailer whose CRC covers
// every byte before it. Throws PelliscaError when it would not fit the format.
std::vector<std::uint8_t> BuildUmodArchive(const std::vector<TUmodEntry>& entries);

} // namespace pellisca
