#pragma once

// Colours and soft shapes the sample textures are painted with.

#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace pellisca::sample {

struct Colour {
    double R = 0, G = 0, B = 0;
};

inline Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

inline Colour Scale(Colour c, double factor) {
    return {c.R * factor, c.G * factor, c.B * factor};
}

inline std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

inline void Put(Bitmap& bitmap, int x, int y, Colour c) {
    std::uint8_t* pixel = bitmap.Row(y) + x * 3;
    pixel[0] = Channel(c.R);
    pixel[1] = Channel(c.G);
    pixel[2] = Channel(c.B);
}

inline Colour Get(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* pixel = bitmap.Row(y) + x * 3;
    return {double(pixel[0]), double(pixel[1]), double(pixel[2])};
}

// Blends colour over the pixels for which coverage gives more than 0.
inline void Paint(Bitmap& bitmap, const std::function<double(int, int)>& coverage, Colour c) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const double amount = coverage(x, y);
            if (amount > 0) {
                Put(bitmap, x, y, Mix(Get(bitmap, x, y), c, amount));
            }
        }
    }
}

// 1 inside the ellipse, fading to 0 over one pixel at its edge.
inline double Ellipse(int x, int y, double cx, double cy, double rx, double ry) {
    const double dx = (x + 0.5 - cx) / rx;
    const double dy = (y + 0.5 - cy) / ry;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const double edge = 1.0 / std::min(rx, ry);
    return std::clamp((1.0 - distance) / edge + 0.5, 0.0, 1.0);
}

// 1 within `half` of the centre, fading to 0 over `soft` beyond.
inline double Band(double value, double centre, double half, double soft = 0.6) {
    return std::clamp((half + soft - std::abs(value - centre)) / soft, 0.0, 1.0);
}

// A small fixed grain in -1..1 for a pixel, the same on every build.
inline double Grain(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xFFFFu) / 32767.5 - 1.0;
}

} // namespace pellisca::sample
