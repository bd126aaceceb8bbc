#include "packagelib/MeshVertexForm.h"

namespace pellisca {

namespace {

float Fold(float value) {
    return value > 128.0f ? value - 256.0f : value;
}

} // namespace

TMeshVertex UnpackPackedVertex(std::uint32_t packed) {
    const auto x = static_cast<float>(packed & 0x7FFu) / 8.0f;
    const auto y = static_cast<float>((packed >> 11) & 0x7FFu) / 8.0f;
    const auto z = static_cast<float>((packed >> 22) & 0x3FFu) / 4.0f;
    return {Fold(x), Fold(y), Fold(z)};
}

TMeshVertex UnpackWideVertex(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2) {
    return {Fold(static_cast<float>(w0) / 256.0f), Fold(static_cast<float>(w1) / 256.0f),
            Fold(static_cast<float>(w2) / 256.0f)};
}

bool UsesWideVertices(TUTGameVariant variant, std::int32_t count, std::int64_t endPosition,
                      std::int64_t positionAfterCount) {
    if (variant == TUTGameVariant::DeusEx) {
        return true;
    }
    if (count == 0 || endPosition <= 0) {
        return false;
    }
    // C++ integer division truncates toward zero, as the format's readers do.
    return (endPosition - positionAfterCount) / count == 8;
}

} // namespace pellisca
