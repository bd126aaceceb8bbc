#include "imaging/FastColorAdjust.h"

#include "imaging/Hsv.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pellisca {

namespace {

// The blend of the pixel engine: trunc(s x (1 - w) + t x w) in double, with w
// and 1 - w each rounded to a 32-bit float first. Both products are tabled, so
// one blend is an addition of two looked-up doubles.
struct Blend {
    std::array<double, 256> Source{};
    std::array<double, 256> Target{};

    explicit Blend(std::uint8_t level) {
        const float w = static_cast<float>(level / 255.0);
        const float oneMinus = static_cast<float>(1.0 - static_cast<double>(w));
        for (int v = 0; v < 256; ++v) {
            Source[static_cast<std::size_t>(v)] = v * static_cast<double>(oneMinus);
            Target[static_cast<std::size_t>(v)] = v * static_cast<double>(w);
        }
    }

    std::uint8_t operator()(std::uint8_t source, std::uint8_t target) const {
        return static_cast<std::uint8_t>(static_cast<int>(Source[source] + Target[target]));
    }
};

// With a colour of saturation 1, mode -2 aims a coloured pixel at HsvToRgb
// (pixel hue, 1, pixel value): V on its largest channel, 0 on its smallest
// (p = V x 0), and on the middle one t = V x f or q = V x (1 - f) by the
// sector of the hue. The hue depends only on which channel is the largest
// (red, green, blue tested in that order), delta = max - min and the signed
// difference n of the other two channels (-delta to delta), so one table
// holds that weight, f or 1 - f, for every triple. Both are exact as floats (f
// is a float; in the odd sectors h >= 1, so 1 - f needs no more bits than h),
// and V x weight rounded to a float is the float HsvToRgb truncates.
// Layout: channel x 65536 + delta^2 + n + delta.
std::size_t HueIndex(int channel, int delta, int n) {
    return static_cast<std::size_t>(channel * 65536 + delta * delta + n + delta);
}

const std::vector<float>& MiddleWeights() {
    static const std::vector<float> table = [] {
        std::vector<float> t(3 * 65536, 0.0f);
        for (int delta = 1; delta < 256; ++delta) {
            for (int n = -delta; n <= delta; ++n) {
                // A pixel of value delta and minimum 0 with that largest channel
                // and difference; the triples no pixel has are never looked up.
                const auto d = static_cast<std::uint8_t>(delta);
                const auto low = static_cast<std::uint8_t>(n < 0 ? -n : 0);
                const auto high = static_cast<std::uint8_t>(n > 0 ? n : 0);
                const Rgb pixels[3] = {{d, high, low}, {low, d, high}, {high, low, d}};
                for (int channel = 0; channel < 3; ++channel) {
                    const HueSector s = SplitHue(RgbToHsv(pixels[channel]).H);
                    t[HueIndex(channel, delta, n)] =
                        s.Sector % 2 == 1 ? 1.0f - s.Fraction : s.Fraction;
                }
            }
        }
        return t;
    }();
    return table;
}

} // namespace

void FastBrightness(std::uint8_t* pixels, std::size_t count, std::uint8_t level, bool lighten) {
    if (level == 0) {
        return;
    }
    // White and black have saturation 0: the target is their grey, so every
    // channel moves on its own through one table.
    const Blend blend(level);
    const std::uint8_t target = lighten ? 255 : 0;
    std::uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        table[v] = blend(static_cast<std::uint8_t>(v), target);
    }
    for (std::size_t i = 0; i < count * 3; ++i) {
        pixels[i] = table[pixels[i]];
    }
}

void FastSaturation(std::uint8_t* pixels, std::size_t count, std::uint8_t level, bool saturate) {
    if (level == 0) {
        return;
    }
    const Blend blend(level);
    std::uint8_t* p = pixels;
    std::uint8_t* end = pixels + count * 3;
    if (!saturate) {
        // Grey has saturation 0: the target is the grey of the pixel's largest channel.
        for (; p != end; p += 3) {
            const std::uint8_t high = std::max({p[0], p[1], p[2]});
            p[0] = blend(p[0], high);
            p[1] = blend(p[1], high);
            p[2] = blend(p[2], high);
        }
        return;
    }
    // The largest channel blends with itself and the smallest with 0 through
    // byte tables. With two equal channels the middle one's target equals
    // them (f is 0 there), so a channel's value alone tells its target.
    std::uint8_t same[256];
    std::uint8_t toZero[256];
    for (int v = 0; v < 256; ++v) {
        same[v] = blend(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v));
        toZero[v] = blend(static_cast<std::uint8_t>(v), 0);
    }
    const float* weights = MiddleWeights().data();
    for (; p != end; p += 3) {
        const int r = p[0], g = p[1], b = p[2];
        const int high = std::max({r, g, b});
        const int low = std::min({r, g, b});
        const int delta = high - low;
        if (delta == 0) {
            // A grey pixel is its own target.
            p[0] = p[1] = p[2] = same[high];
            continue;
        }
        // Chosen without branches: the largest channel changes from pixel to pixel.
        const bool redHigh = r == high;
        const bool greenHigh = !redHigh && g == high;
        const int channel = redHigh ? 0 : (greenHigh ? 1 : 2);
        const int n = redHigh ? g - b : (greenHigh ? b - r : r - g);
        const float target = static_cast<float>(high) * weights[HueIndex(channel, delta, n)];
        const std::uint8_t toHigh = same[high];
        const std::uint8_t toLow = toZero[low];
        const std::uint8_t toMiddle = blend(static_cast<std::uint8_t>(r + g + b - high - low),
                                            static_cast<std::uint8_t>(target));
        p[0] = r == high ? toHigh : (r == low ? toLow : toMiddle);
        p[1] = g == high ? toHigh : (g == low ? toLow : toMiddle);
        p[2] = b == high ? toHigh : (b == low ? toLow : toMiddle);
    }
}

} // namespace pellisca
