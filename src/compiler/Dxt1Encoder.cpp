/*
 * Compresses an image to DXT1 by cutting it into blocks of 4 by 4 pixels and handing each to
 * libsquish. With more than one thread, the rows of blocks are split into bands that write to
 * separate parts of one output buffer, so the thread count does not change the bytes.
 */
#include "compiler/Dxt1Encoder.h"

#include "platform/Error.h"

#include <algorithm>
#include <array>
#include <exception>
#include <squish.h>
#include <thread>

namespace pellisca {

namespace {

// Two 16-bit end colours and sixteen 2-bit indices: 4 + 4 bytes.
constexpr std::size_t kBlockBytes = 8;

// The 16 RGBA pixels of the block at (bx, by) and the mask of those inside
// the image (bit y * 4 + x).
int GatherBlock(const Bitmap& image, int bx, int by, std::array<std::uint8_t, 64>& rgba) {
    const int bytes = image.BitsPerPixel() / 8;
    int mask = 0;
    for (int y = 0; y < 4; ++y) {
        const int py = by * 4 + y;
        // Pixels past the edge are not written and keep what an earlier block left in the buffer;
        // their clear mask bits make squish ignore them. In an image 5 wide and 4 high, the second
        // block has only its first column, giving mask 0x1111.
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

void EncodeRows(const Bitmap& image, int blocksWide, int fromRow, int toRow, std::uint8_t* blocks) {
    std::array<std::uint8_t, 64> rgba{};
    for (int by = fromRow; by < toRow; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            const int mask = GatherBlock(image, bx, by, rgba);
            // Blocks lie row by row: with 4 blocks a row, block (1, 2) starts at (2 * 4 + 1) * 8 =
            // 72.
            std::uint8_t* out =
                blocks + (static_cast<std::size_t>(by) * blocksWide + bx) * kBlockBytes;
            squish::CompressMasked(rgba.data(), mask, out,
                                   squish::kDxt1 | squish::kColourClusterFit);
        }
    }
}

} // namespace

// Partial blocks count as whole ones: 5 by 3 pixels need 2 * 1 blocks. A side of 0 still counts as
// one block.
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
    // Zero or negative thread counts become 1, and no band is left without rows. The empty image
    // was refused above, so blocksHigh is at least 1, as clamp needs.
    const int bands = std::clamp(threads, 1, blocksHigh);
    if (bands == 1) {
        EncodeRows(image, blocksWide, 0, blocksHigh, blocks.data());
        return blocks;
    }
    // Each band writes its own rows of blocks: no block depends on another.
    std::vector<std::thread> helpers;
    // One slot a band, so threads store errors without a lock. An exception leaving a thread's
    // function would end the program.
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(bands));
    helpers.reserve(static_cast<std::size_t>(bands - 1));
    const auto band = [&](int b) {
        try {
            // Each band ends where the next starts: 10 rows in 4 bands give 0-2, 2-5, 5-7 and
            // 7-10, ends excluded.
            EncodeRows(image, blocksWide, blocksHigh * b / bands, blocksHigh * (b + 1) / bands,
                       blocks.data());
        } catch (...) {
            errors[static_cast<std::size_t>(b)] = std::current_exception();
        }
    };
    for (int b = 1; b < bands; ++b) {
        helpers.emplace_back(band, b);
    }
    // The calling thread does the first band itself, hence one helper fewer than bands.
    band(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    // Read only after every join, when no thread can still write a slot; the lowest band's error
    // is the one thrown.
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
    return blocks;
}

} // namespace pellisca
