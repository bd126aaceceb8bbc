#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace pellisca {

// Writes to a temporary file in the target's folder and renames it over the
// target only when complete: a failure leaves the previous file as it was.
// Throws PelliscaError naming the file on failure.
void WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
void WriteFileAtomic(const std::filesystem::path& file, std::string_view text);

// Whole file into memory; throws PelliscaError naming the file. Refuses files
// larger than maxBytes.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file,
                                        std::uintmax_t maxBytes = 1u << 30);

} // namespace pellisca
