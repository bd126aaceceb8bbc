/*
 * Lets a paint tool that works on 24-bit colours run on an 8-bit image. PaintPalettedArea turns
 * the area's indices into colours, cuts the mask to the same area, runs PaintThroughMask once and
 * maps the covered results back with NearestVisibleEntry. It reads the image before the stroke and
 * not the one it writes, so a repeated call with a grown mask does not paint over its own result.
 */
#include "editor/TextureEditorPaletted.h"

#include "imaging/PaintThroughMask.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace pellisca {

std::uint8_t NearestVisibleEntry(const Palette& palette, Rgb colour) {
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 1; i < 256; ++i) {
        const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
        const int distance =
            std::abs(e.R - colour.R) + std::abs(e.G - colour.G) + std::abs(e.B - colour.B);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void PaintPalettedArea(const Bitmap& before, const Bitmap& mask, const PixelRect& area, Rgb colour,
                       int mode, bool paintMask, Bitmap& image) {
    const Palette& palette = before.Colors();
    // Nothing clips the area here: it must already lie inside before, mask and image, which share
    // its coordinates.
    Bitmap source(area.Width, area.Height, 24);
    Bitmap weights(area.Width, area.Height, 24);
    for (int y = 0; y < area.Height; ++y) {
        const std::uint8_t* indices = before.Row(area.Y + y) + area.X;
        std::uint8_t* out = source.Row(y);
        for (int x = 0; x < area.Width; ++x) {
            const PaletteEntry& e = palette[indices[x]];
            out[x * 3] = e.R, out[x * 3 + 1] = e.G, out[x * 3 + 2] = e.B;
        }
        std::copy_n(mask.Row(area.Y + y) + area.X * 3, static_cast<std::size_t>(area.Width) * 3,
                    weights.Row(y));
    }
    Bitmap painted;
    if (!paintMask) {
        PaintThroughMask(source, weights, colour, mode, painted);
    }
    for (int y = 0; y < area.Height; ++y) {
        const std::uint8_t* from = before.Row(area.Y + y) + area.X;
        const std::uint8_t* weight = weights.Row(y);
        std::uint8_t* to = image.Row(area.Y + y) + area.X;
        for (int x = 0; x < area.Width; ++x) {
            // Uncovered pixels copy their index and skip the search, which would move entry 0 or
            // the second of two equal colours to another index.
            if (weight[x * 3 + 2] == 0) {
                to[x] = from[x];
            } else if (paintMask) {
                to[x] = 0;
            } else {
                const std::uint8_t* p = painted.Row(y) + x * 3;
                to[x] = NearestVisibleEntry(palette, {p[0], p[1], p[2]});
            }
        }
    }
}

} // namespace pellisca
