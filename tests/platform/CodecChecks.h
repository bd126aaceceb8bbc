#pragma once

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace pellisca::test {

// A copy of a builder with one change made to it.
template <class Builder, class Change> Builder With(Builder b, Change change) {
    change(b);
    return b;
}

// A decoded bitmap against the one its file was built from.
inline void ExpectSameBitmap(const Bitmap& decoded, const Bitmap& expected) {
    ASSERT_EQ(decoded.Width(), expected.Width());
    ASSERT_EQ(decoded.Height(), expected.Height());
    ASSERT_EQ(decoded.BitsPerPixel(), expected.BitsPerPixel());
    EXPECT_EQ(decoded.Pixels(), expected.Pixels());
    EXPECT_EQ(decoded.Colors(), expected.Colors());
}

// File bytes with a little-endian word or a byte overwritten, or cut short.
inline std::vector<std::uint8_t> Patch16(std::vector<std::uint8_t> b, std::size_t at, int value) {
    b[at] = static_cast<std::uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
    return b;
}

inline std::vector<std::uint8_t> PatchByte(std::vector<std::uint8_t> b, std::size_t at, int value) {
    b[at] = static_cast<std::uint8_t>(value);
    return b;
}

inline std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> b, std::size_t keep) {
    b.resize(keep);
    return b;
}

} // namespace pellisca::test
