#pragma once

#include <cstdint>

namespace pellisca {

// Four colour bytes in file order, as a texture's MipZero stores them.
struct TUtxColor {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const TUtxColor&) const = default;
};

} // namespace pellisca
