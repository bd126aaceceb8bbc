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

TMeshVertex UnpackPackedVertex(std::uint32_t packed);
TMeshVertex UnpackWideVertex(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2);

// Deus Ex meshes are always wide; elsewhere the form follows from the
// vertex array's stored end: 8 bytes per vertex between the count and the
// end means wide. endPosition is 0 when the package stores no end.
bool UsesWideVertices(TUTGameVariant variant, std::int32_t count, std::int64_t endPosition,
                      std::int64_t positionAfterCount);

} // namespace pellisca
