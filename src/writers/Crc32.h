#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pellisca {

// One step of the UMOD trailer's CRC-32 (polynomial 0x04C11DB7, most
// significant bit first, initial value and final XOR 0xFFFFFFFF). Start with
// 0 and pass each result on: chained blocks give the CRC of the whole run.
std::uint32_t CrcUpdate(const void* buffer, std::size_t length, std::uint32_t crc);
std::uint32_t CrcUpdate(std::span<const std::uint8_t> bytes, std::uint32_t crc);

} // namespace pellisca
