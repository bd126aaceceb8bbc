/*
 * Converts 32-bit signed integers to and from the variable-length form, as a sign and a magnitude.
 * The value 100 becomes 64 01 in hex: its low six bits, 36, with the flag 40, then 100 >> 6 = 1.
 * For -100 the sign bit is set as well, which gives E4 01. Decoding adds 36 and 1 << 6 to get 100
 * again.
 */
#include "packagelib/CompactIndex.h"

#include "packagelib/PackageErrors.h"

namespace pellisca {

std::int32_t ReadIndexAt(std::span<const std::uint8_t> buffer, std::size_t& position) {
    // Tests for the end before each byte; when it throws, position stays after the bytes already
    // taken.
    auto next = [&]() -> std::uint32_t {
        if (position >= buffer.size()) {
            throw EStreamReadError();
        }
        return buffer[position++];
    };
    const std::uint32_t first = next();
    std::uint32_t magnitude = first & 0x3Fu;
    if (first & 0x40u) {
        int shift = 6;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t b = next();
            magnitude |= (b & 0x7Fu) << shift;
            shift += 7;
            if ((b & 0x80u) == 0) {
                return (first & 0x80u) ? static_cast<std::int32_t>(0u - magnitude)
                                       : static_cast<std::int32_t>(magnitude);
            }
        }
        magnitude |= next() << 27; // bits above 31 are lost
    }
    return (first & 0x80u) ? static_cast<std::int32_t>(0u - magnitude)
                           : static_cast<std::int32_t>(magnitude);
}

TCompactIndexBytes EncodeCompactIndex(std::int32_t value) {
    TCompactIndexBytes out;
    const bool negative = value < 0;
    // Negated as unsigned, because the magnitude of the lowest value, 2^31, does not fit an
    // int32_t. That value takes all five bytes: C0 80 80 80 10.
    std::uint32_t magnitude =
        negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::uint8_t first = static_cast<std::uint8_t>(magnitude & 0x3Fu);
    if (negative) {
        first |= 0x80u;
    }
    magnitude >>= 6;
    if (magnitude != 0) {
        first |= 0x40u;
    }
    out.Bytes[out.Size++] = first;
    for (int i = 0; i < 3 && magnitude != 0; ++i) {
        std::uint8_t b = static_cast<std::uint8_t>(magnitude & 0x7Fu);
        magnitude >>= 7;
        if (magnitude != 0) {
            b |= 0x80u;
        }
        out.Bytes[out.Size++] = b;
    }
    // By now 6 + 21 = 27 bits are written, so at most five are left for the last byte.
    if (magnitude != 0) {
        out.Bytes[out.Size++] = static_cast<std::uint8_t>(magnitude);
    }
    return out;
}

void AppendCompactIndex(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto encoded = EncodeCompactIndex(value);
    out.insert(out.end(), encoded.Bytes.begin(), encoded.Bytes.begin() + encoded.Size);
}

} // namespace pellisca
