/*
 * Computes a repeatable synthetic picture from size and seed alone: each channel follows its own
 * wave over the pixel's relative position, and one pseudo-random offset per pixel is added to all
 * three.
 */
#pragma once

#include "platform/Bitmap.h"

#include <cmath>
#include <cstdint>

namespace pellisca::bench {

// A photo-like 24-bit image: overlapping smooth waves plus a little noise, so
// it has many distinct colours and large smooth areas.
inline Bitmap PhotoLike(int width, int height, unsigned seed = 1) {
    Bitmap image(width, height, 24);
    unsigned state = seed * 2654435761u + 12345u;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.Row(y);
        const double fy = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            const double fx = static_cast<double>(x) / width;
            state = state * 1664525u + 1013904223u;
            // Four high bits of the state give 0 to 15, so the offset runs from -7.5 to 7.5 and
            // averages zero.
            const double noise = static_cast<double>((state >> 24) & 15) - 7.5;
            const double r = 128 + 100 * std::sin(6.1 * fx + 2.3 * fy + seed) + noise;
            const double g = 128 + 90 * std::sin(4.7 * fy - 3.1 * fx * fy + 1.0) + noise;
            const double b = 128 + 110 * std::cos(9.3 * (fx - 0.5) * (fy - 0.3) + 0.5) + noise;
            // The clamp must come before the narrowing cast, which would wrap. With these
            // amplitudes red stays within 20.5 to 235.5.
            row[x * 3] = static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, r))));
            row[x * 3 + 1] =
                static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, g))));
            row[x * 3 + 2] =
                static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, b))));
        }
    }
    return image;
}

} // namespace pellisca::bench
