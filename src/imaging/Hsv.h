#pragma once

#include "imaging/Rgb.h"

namespace pellisca {

// Hue in degrees (0 to below 360), saturation 0-1, value 0-255.
struct Hsv {
    float H = 0, S = 0, V = 0;
    bool operator==(const Hsv&) const = default;
};

Hsv RgbToHsv(int r, int g, int b);
inline Hsv RgbToHsv(Rgb c) {
    return RgbToHsv(c.R, c.G, c.B);
}

// The sector (0-5) of a hue and the fraction of the sector reached, as
// HsvToRgb splits them: h = hue / 60 (360 counts as 0), sector trunc(h),
// fraction h - sector.
struct HueSector {
    int Sector = 0;
    float Fraction = 0;
};
HueSector SplitHue(float hue);

// Each channel truncated to a byte.
Rgb HsvToRgb(float h, float s, float v);
inline Rgb HsvToRgb(Hsv c) {
    return HsvToRgb(c.H, c.S, c.V);
}

} // namespace pellisca
