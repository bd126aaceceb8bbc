#pragma once

#include <cstddef>
#include <cstdint>

namespace pellisca {

// Table-driven forms of the brightness and saturation post-process on `count`
// packed 24-bit pixels, in place. `level` is the mask grey (weight level / 255);
// they give the bytes of PaintThroughUniformMask with modes -1 and -2 and the
// colours white / black (brightness) and pure blue / grey (saturation).
void FastBrightness(std::uint8_t* pixels, std::size_t count, std::uint8_t level, bool lighten);
void FastSaturation(std::uint8_t* pixels, std::size_t count, std::uint8_t level, bool saturate);

} // namespace pellisca
