#pragma once

#include <cstdint>

namespace pellisca {

// One 24-bit colour.
struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

} // namespace pellisca
