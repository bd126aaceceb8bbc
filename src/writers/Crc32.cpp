/*
 * Computes a CRC-32 a byte at a time, using a 256-entry table built at compile time.
 */
#include "writers/Crc32.h"

#include <array>

namespace pellisca {

namespace {

constexpr std::uint32_t Polynomial = 0x04C11DB7u;

// Entry i: i in the top byte, divided by the polynomial bit by bit.
constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 0x80000000u) != 0 ? (value << 1) ^ Polynomial : value << 1;
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Table = MakeTable();

} // namespace

std::uint32_t CrcUpdate(const void* buffer, std::size_t length, std::uint32_t crc) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // Inverting undoes the final inversion of the previous call, which is what lets blocks be
    // chained; a start of 0 becomes 0xFFFFFFFF.
    std::uint32_t value = ~crc;
    for (std::size_t i = 0; i < length; ++i) {
        // The top byte leaves the register, and its effect on the rest comes from the table.
        value = (value << 8) ^ Table[((value >> 24) ^ bytes[i]) & 0xFFu];
    }
    return ~value;
}

std::uint32_t CrcUpdate(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    return CrcUpdate(bytes.data(), bytes.size(), crc);
}

} // namespace pellisca
