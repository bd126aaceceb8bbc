#include "imaging/Hsv.h"

#include <algorithm>

namespace pellisca {

// Each stored quantity is a 32-bit float; the expression that makes it is
// evaluated in double and rounded once when stored.
Hsv RgbToHsv(int r, int g, int b) {
    const int maxValue = std::max({r, g, b});
    const int delta = maxValue - std::min({r, g, b});
    Hsv out;
    out.V = static_cast<float>(maxValue);
    out.S = maxValue == 0 ? 0.0f : static_cast<float>(static_cast<double>(delta) / maxValue);
    if (out.S == 0.0f) {
        out.H = 0.0f;
        return out;
    }
    double hue;
    if (r == maxValue) {
        hue = static_cast<double>(g - b) * 60.0 / delta;
    } else if (g == maxValue) {
        hue = static_cast<double>(b - r) * 60.0 / delta + 120.0;
    } else {
        hue = static_cast<double>(r - g) * 60.0 / delta + 240.0;
    }
    if (hue < 0.0) {
        hue += 360.0;
    }
    out.H = static_cast<float>(hue);
    return out;
}

namespace {

std::uint8_t TruncByte(float value) {
    // Truncation toward zero; the HSV inputs keep it within 0-255, the clamp
    // only guards against values outside their ranges.
    const float clamped = std::clamp(value, 0.0f, 255.0f);
    return static_cast<std::uint8_t>(clamped);
}

} // namespace

HueSector SplitHue(float hue) {
    const float h = static_cast<float>(static_cast<double>(hue == 360.0f ? 0.0f : hue) / 60.0);
    HueSector out;
    out.Sector = static_cast<int>(h);
    out.Fraction = static_cast<float>(static_cast<double>(h) - out.Sector);
    if (out.Sector >= 6) {
        // A hue just below 360 whose sixth rounds up to 6: the sector of red.
        out.Sector = 0;
    }
    return out;
}

Rgb HsvToRgb(float hue, float s, float v) {
    if (s == 0.0f) {
        const std::uint8_t c = TruncByte(v);
        return {c, c, c};
    }
    const HueSector sector = SplitHue(hue);
    const int i = sector.Sector;
    const double sd = s, vd = v, fd = sector.Fraction;
    const float p = static_cast<float>(vd * (1.0 - sd));
    const float q = static_cast<float>(vd * (1.0 - sd * fd));
    const float t = static_cast<float>(vd * (1.0 - sd * (1.0 - fd)));
    switch (i) {
    case 0:
        return {TruncByte(v), TruncByte(t), TruncByte(p)};
    case 1:
        return {TruncByte(q), TruncByte(v), TruncByte(p)};
    case 2:
        return {TruncByte(p), TruncByte(v), TruncByte(t)};
    case 3:
        return {TruncByte(p), TruncByte(q), TruncByte(v)};
    case 4:
        return {TruncByte(t), TruncByte(p), TruncByte(v)};
    default:
        return {TruncByte(v), TruncByte(p), TruncByte(q)};
    }
}

} // namespace pellisca
