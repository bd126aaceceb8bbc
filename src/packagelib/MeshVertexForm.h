#pragma once

#include "packagelib/GameVariant.h"
#include "packagelib/MeshTypes.h"

#include <cstddef>
#include <cstdint>

namespace pellisca {

// Mesh vertices are stored packed in 4 bytes (11, 11 and 10 bits, in
// eighths and quarters) or wide in 8 bytes (four 16-bit words in 1/256);
// both are signed by folding values above 128 down by 256.

inline constexpr std::size_t kPackedVertexSize = 4;
inline constexpr std::size_t kWideVertexSize = 8;

namespace detail {

// A field of `range` steps stands for values up to 256 in steps of 256 /
// range; values above 128 (fields above range / 2) stand for negative ones.
// Folding the integer field keeps the loop free of branches; scaling by a
// power of two is exact.
template <std::int32_t Range> inline float FoldVertexField(std::uint32_t field) {
    const auto value = static_cast<std::int32_t>(field);
    const std::int32_t folded = value - (((Range / 2 - value) >> 31) & Range);
    return static_cast<float>(folded) * (256.0f / static_cast<float>(Range));
}

} // namespace detail

// Inline: the decode runs once per stored vertex.
inline TMeshVertex UnpackPackedVertex(std::uint32_t packed) {
    return {detail::FoldVertexField<2048>(packed & 0x7FFu),
            detail::FoldVertexField<2048>((packed >> 11) & 0x7FFu),
            detail::FoldVertexField<1024>((packed >> 22) & 0x3FFu)};
}

inline TMeshVertex UnpackWideVertex(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2) {
    return {detail::FoldVertexField<65536>(w0), detail::FoldVertexField<65536>(w1),
            detail::FoldVertexField<65536>(w2)};
}

// Deus Ex meshes are always wide; elsewhere the form follows from the
// vertex array's stored end: 8 bytes per vertex between the count and the
// end means wide. endPosition is 0 when the package stores no end.
bool UsesWideVertices(TUTGameVariant variant, std::int32_t count, std::int64_t endPosition,
                      std::int64_t positionAfterCount);

} // namespace pellisca
