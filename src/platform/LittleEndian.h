/*
 * Assembles and splits 16- and 32-bit words byte by byte, so the result depends neither on the
 * machine's byte order nor on alignment.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// Little-endian words as the game's packages and the image formats store them.
// Callers check that the bytes are there.

inline std::uint16_t ReadU16Le(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a signed
// int.
inline std::uint32_t ReadU32Le(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

inline std::uint16_t ReadU16Le(std::span<const std::uint8_t> b, std::size_t at) {
    return ReadU16Le(b.data() + at);
}

inline std::uint32_t ReadU32Le(std::span<const std::uint8_t> b, std::size_t at) {
    return ReadU32Le(b.data() + at);
}

// Overwrites bytes that must already exist; bits above the low 16 are dropped, so 0x12345 stores
// 45 23.
inline void PutU16Le(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

inline void PutU32Le(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace pellisca
