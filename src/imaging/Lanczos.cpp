/*
 * Resizes images in two ways: a filtered resample, and a plain stretch that picks single source
 * pixels. For the filter, MakeContributions works out once per axis which source pixels feed each
 * target position and with what weight. ResampleLanczos3 then applies the horizontal table to the
 * rows and the vertical table to that result. The values between the passes stay in float, because
 * the kernel has negative parts and can overshoot the byte range; rounding and clamping happen
 * once, at the end.
 */
#include "imaging/Lanczos.h"

#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace pellisca {

namespace {

constexpr double Radius = 3.0;

double Sinc(double x) {
    // The limit at 0 is 1; the division below would be 0 / 0.
    if (x == 0.0) {
        return 1.0;
    }
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// The second Sinc is the window that fades the first one out. From 3 outward the result is exactly
// 0, which MakeContributions relies on to drop pixels.
double Lanczos3(double x) {
    x = std::fabs(x);
    return x < Radius ? Sinc(x) * Sinc(x / Radius) : 0.0;
}

// For every target position, the first source index and the weights of the
// source pixels from there on (indices already clamped into the source).
struct Contributions {
    std::vector<int> First;    // per target: offset into Index/Weight
    std::vector<int> Count;    // per target
    std::vector<int> Index;    // source indices
    std::vector<float> Weight; // normalized weights
};

// Halving 100 pixels to 50 gives scale 0.5, widen 2 and support 6. Target 0 then has its centre at
// 0.5 and takes source positions -5 to 6, twelve weights in all. Positions -5 to -1 are clamped to
// pixel 0, which is therefore listed six times, and that is how the edge repeats outward.
Contributions MakeContributions(int sourceSize, int targetSize) {
    Contributions c;
    c.First.resize(targetSize);
    c.Count.resize(targetSize);
    const double scale = static_cast<double>(targetSize) / sourceSize;
    const double widen = scale < 1.0 ? 1.0 / scale : 1.0;
    const double support = Radius * widen;
    for (int i = 0; i < targetSize; ++i) {
        // Pixel centres lie at half positions, hence the 0.5 added before scaling and taken off
        // after it. Without this the image would shift when its size changes.
        const double centre = (i + 0.5) / scale - 0.5;
        const int left = static_cast<int>(std::ceil(centre - support));
        const int right = static_cast<int>(std::floor(centre + support));
        // The targets share one Index list and one Weight list. This target's run starts at the
        // present end, and the two lists must grow in step for First and Count to fit both.
        c.First[i] = static_cast<int>(c.Index.size());
        double total = 0.0;
        std::vector<double> weights;
        for (int j = left; j <= right; ++j) {
            const double w = Lanczos3((j - centre) / widen);
            if (w == 0.0) {
                continue;
            }
            c.Index.push_back(std::clamp(j, 0, sourceSize - 1));
            weights.push_back(w);
            total += w;
        }
        if (weights.empty() || total == 0.0) { // cannot happen for a sane kernel
            c.Index.push_back(std::clamp(static_cast<int>(std::lround(centre)), 0, sourceSize - 1));
            weights.assign(1, 1.0);
            total = 1.0;
        }
        for (double w : weights) {
            // Dividing by the total makes the weights add up to 1, apart from rounding, so a flat
            // area keeps its level.
            c.Weight.push_back(static_cast<float>(w / total));
        }
        c.Count[i] = static_cast<int>(weights.size());
    }
    return c;
}

std::uint8_t ToByte(float value) {
    // The clamp comes before the cast, because overshoot at a sharp edge can give values such as
    // -12 or 270, which would wrap in a byte.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

void CheckTargetSize(int width, int height) {
    Bitmap::CheckSize(width, height, "Resample: target");
}

} // namespace

Bitmap ResampleLanczos3(const Bitmap& source, int width, int height) {
    // Checked first, as MakeContributions would otherwise divide by a source size of 0.
    if (source.Empty()) {
        throw PelliscaError("Resample: the source image has no pixels");
    }
    CheckTargetSize(width, height);
    const Bitmap src = source.To24Bit();
    const int sw = src.Width();
    const int sh = src.Height();

    // Horizontal pass: sw x sh -> width x sh, kept in float.
    const Contributions horizontal = MakeContributions(sw, width);
    // The product is formed in std::size_t so that large images do not overflow int.
    std::vector<float> middle(static_cast<std::size_t>(width) * sh * 3);
    for (int y = 0; y < sh; ++y) {
        const std::uint8_t* row = src.Row(y);
        float* out = middle.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0;
            const int first = horizontal.First[x];
            for (int k = 0; k < horizontal.Count[x]; ++k) {
                const std::uint8_t* p = row + horizontal.Index[first + k] * 3;
                const float w = horizontal.Weight[first + k];
                r += p[0] * w;
                g += p[1] * w;
                b += p[2] * w;
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }

    // Vertical pass: width x sh -> width x height.
    const Contributions vertical = MakeContributions(sh, height);
    Bitmap result(width, height, 24);
    std::vector<float> accum(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        // accum gathers one output row, so the sums of the row before must be cleared.
        std::fill(accum.begin(), accum.end(), 0.0f);
        const int first = vertical.First[y];
        for (int k = 0; k < vertical.Count[y]; ++k) {
            const float* in =
                middle.data() + static_cast<std::size_t>(vertical.Index[first + k]) * width * 3;
            const float w = vertical.Weight[first + k];
            // Whole rows are added one after another, which reads middle in memory order instead
            // of jumping down columns.
            for (std::size_t i = 0; i < accum.size(); ++i) {
                accum[i] += in[i] * w;
            }
        }
        std::uint8_t* out = result.Row(y);
        for (std::size_t i = 0; i < accum.size(); ++i) {
            out[i] = ToByte(accum[i]);
        }
    }
    return result;
}

Bitmap StretchPointSampled(const Bitmap& source, int width, int height) {
    CheckTargetSize(width, height);
    Bitmap result(width, height, 24);
    if (source.Empty()) {
        return result;
    }
    const Bitmap src = source.To24Bit();
    for (int y = 0; y < height; ++y) {
        // As y stays below height, the result stays below the source height. Stretching 4 rows to
        // 6 reads rows 0, 0, 1, 2, 2, 3. The product is 64-bit so that it cannot overflow.
        const int sy = static_cast<int>(static_cast<long long>(y) * src.Height() / height);
        const std::uint8_t* in = src.Row(sy);
        std::uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * src.Width() / width);
            out[x * 3] = in[sx * 3];
            out[x * 3 + 1] = in[sx * 3 + 1];
            out[x * 3 + 2] = in[sx * 3 + 2];
        }
    }
    return result;
}

} // namespace pellisca
