#include "imaging/Dxt1Encoder.h"

#include "platform/Error.h"

#include <algorithm>
#include <array>
#include <exception>
#include <squish.h>
#include <thread>

namespace pellisca {

namespace {

constexpr std::size_t kBlockBytes = 8;

// The 16 RGBA pixels of the block at (bx, by) and the mask of those inside
// the image (bit y * 4 + x).
int GatherBlock(const Bitmap& image, int bx, int by, std::array<std::uint8_t, 64>& rgba) {
    const int bytes = image.BitsPerPixel() / 8;
    int mask = 0;
    for (int y = 0; y < 4; ++y) {
        const int py = by * 4 + y;
        if (py >= image.Height()) {
            break;
        }
        const std::uint8_t* row = image.Row(py);
        for (int x = 0; x < 4; ++x) {
            const int px = bx * 4 + x;
            if (px >= image.Width()) {
                break;
            }
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
            if (bytes == 1) {
                const PaletteEntry& entry = image.Colors()[row[px]];
                out[0] = entry.R;
                out[1] = entry.G;
                out[2] = entry.B;
            } else {
                const std::uint8_t* in = row + static_cast<std::ptrdiff_t>(px) * bytes;
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            out[3] = 0xFF; // opaque: every block keeps its four colours
            mask |= 1 << (y * 4 + x);
        }
    }
    return mask;
}

// The four colours of a four-colour block as the hardware decodes them: each
// 565 field widened by repeating its top bits, the middle two at thirds.
struct TBlockColours {
    std::array<std::array<int, 3>, 4> C{};
};

std::array<int, 3> Expand565(std::uint16_t c) {
    const int r = c >> 11;
    const int g = (c >> 5) & 0x3F;
    const int b = c & 0x1F;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

TBlockColours Colours(std::uint16_t c0, std::uint16_t c1) {
    TBlockColours colours;
    colours.C[0] = Expand565(c0);
    colours.C[1] = Expand565(c1);
    for (int ch = 0; ch < 3; ++ch) {
        const int a = colours.C[0][static_cast<std::size_t>(ch)];
        const int b = colours.C[1][static_cast<std::size_t>(ch)];
        colours.C[2][static_cast<std::size_t>(ch)] = (2 * a + b) / 3;
        colours.C[3][static_cast<std::size_t>(ch)] = (a + 2 * b) / 3;
    }
    return colours;
}

// The squared error of the block's pixels inside the mask with end points
// c0 > c1, each pixel on its nearest colour; indices receives the choice.
// Stops counting, with a sum of at least stopAt, once the sum reaches it.
int BlockError(const std::array<std::uint8_t, 64>& rgba, int mask, std::uint16_t c0,
               std::uint16_t c1, std::uint32_t& indices, int stopAt = 1 << 30) {
    const TBlockColours colours = Colours(c0, c1);
    int total = 0;
    indices = 0;
    for (int i = 0; i < 16; ++i) {
        if ((mask & (1 << i)) == 0) {
            continue;
        }
        const std::uint8_t* p = &rgba[static_cast<std::size_t>(i * 4)];
        int best = 1 << 30;
        std::uint32_t chosen = 0;
        for (std::uint32_t k = 0; k < 4; ++k) {
            const auto& c = colours.C[k];
            const int dr = p[0] - c[0];
            const int dg = p[1] - c[1];
            const int db = p[2] - c[2];
            const int d = dr * dr + dg * dg + db * db;
            if (d < best) {
                best = d;
                chosen = k;
            }
        }
        total += best;
        indices |= chosen << (2 * i);
        if (total >= stopAt) {
            return total; // no better than the best so far: the rest does not matter
        }
    }
    return total;
}

// The cluster fit chooses end points in real numbers and rounds them to 565;
// a step of one in any field of either end point, kept while it lowers the
// block's error, wins back part of what the rounding lost. Four-colour
// blocks only; a block never gets worse.
void RefineEndPoints(const std::array<std::uint8_t, 64>& rgba, int mask, std::uint8_t* block) {
    std::uint16_t c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    std::uint16_t c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    if (c0 <= c1) {
        return;
    }
    std::uint32_t indices = 0;
    int best = BlockError(rgba, mask, c0, c1, indices);
    // Field shift and largest value: red, green, blue.
    constexpr std::array<std::pair<int, int>, 3> kFields{{{11, 31}, {5, 63}, {0, 31}}};
    for (int pass = 0; pass < 8 && best > 0; ++pass) {
        bool improved = false;
        for (int end = 0; end < 2; ++end) {
            for (const auto& [shift, top] : kFields) {
                for (const int step : {-1, 1}) {
                    std::uint16_t e[2] = {c0, c1};
                    const int field = (e[end] >> shift) & top;
                    if (field + step < 0 || field + step > top) {
                        continue;
                    }
                    e[end] = static_cast<std::uint16_t>((e[end] & ~(top << shift)) |
                                                        ((field + step) << shift));
                    if (e[0] <= e[1]) {
                        continue; // would be a three-colour block
                    }
                    std::uint32_t candidate = 0;
                    const int error = BlockError(rgba, mask, e[0], e[1], candidate, best);
                    if (error < best) {
                        best = error;
                        c0 = e[0];
                        c1 = e[1];
                        indices = candidate;
                        improved = true;
                    }
                }
            }
        }
        if (!improved) {
            break;
        }
    }
    block[0] = static_cast<std::uint8_t>(c0 & 0xFF);
    block[1] = static_cast<std::uint8_t>(c0 >> 8);
    block[2] = static_cast<std::uint8_t>(c1 & 0xFF);
    block[3] = static_cast<std::uint8_t>(c1 >> 8);
    for (int b = 0; b < 4; ++b) {
        block[4 + b] = static_cast<std::uint8_t>(indices >> (8 * b));
    }
}

void EncodeRows(const Bitmap& image, int blocksWide, int fromRow, int toRow, std::uint8_t* blocks) {
    std::array<std::uint8_t, 64> rgba{};
    for (int by = fromRow; by < toRow; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            const int mask = GatherBlock(image, bx, by, rgba);
            std::uint8_t* out =
                blocks + (static_cast<std::size_t>(by) * blocksWide + bx) * kBlockBytes;
            squish::CompressMasked(rgba.data(), mask, out,
                                   squish::kDxt1 | squish::kColourClusterFit);
            RefineEndPoints(rgba, mask, out);
        }
    }
}

} // namespace

std::size_t Dxt1BlockCount(int width, int height) {
    return static_cast<std::size_t>(std::max(1, (width + 3) / 4)) *
           static_cast<std::size_t>(std::max(1, (height + 3) / 4));
}

std::vector<std::uint8_t> EncodeDxt1(const Bitmap& image, int threads) {
    if (image.Empty()) {
        throw PelliscaError("DXT1 encoder: the image has no pixels");
    }
    const int blocksWide = (image.Width() + 3) / 4;
    const int blocksHigh = (image.Height() + 3) / 4;
    std::vector<std::uint8_t> blocks(Dxt1BlockCount(image.Width(), image.Height()) * kBlockBytes);
    const int bands = std::clamp(threads, 1, blocksHigh);
    if (bands == 1) {
        EncodeRows(image, blocksWide, 0, blocksHigh, blocks.data());
        return blocks;
    }
    // Each band writes its own rows of blocks: no block depends on another.
    std::vector<std::thread> helpers;
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(bands));
    helpers.reserve(static_cast<std::size_t>(bands - 1));
    const auto band = [&](int b) {
        try {
            EncodeRows(image, blocksWide, blocksHigh * b / bands, blocksHigh * (b + 1) / bands,
                       blocks.data());
        } catch (...) {
            errors[static_cast<std::size_t>(b)] = std::current_exception();
        }
    };
    for (int b = 1; b < bands; ++b) {
        helpers.emplace_back(band, b);
    }
    band(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
    return blocks;
}

} // namespace pellisca
