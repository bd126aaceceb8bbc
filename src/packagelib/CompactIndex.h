#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pellisca {

// The package format's variable-length signed integer, 1 to 5 bytes.
// First byte: bit 7 sign, bit 6 "more follows", bits 0-5 value bits 0-5.
// Bytes 2-4: bit 7 "more follows", bits 0-6 the next seven value bits.
// Byte 5: eight value bits (27-34). The magnitude is kept in 32 bits.

// Decodes from a byte buffer at position and advances it; throws
// EStreamReadError when the buffer ends inside the value.
std::int32_t ReadIndexAt(std::span<const std::uint8_t> buffer, std::size_t& position);

// The shortest encoding of a value, and its length.
struct TCompactIndexBytes {
    std::array<std::uint8_t, 5> Bytes{};
    std::size_t Size = 0;
};
TCompactIndexBytes EncodeCompactIndex(std::int32_t value);
void AppendCompactIndex(std::vector<std::uint8_t>& out, std::int32_t value);

} // namespace pellisca
