/*
 * Builds small 24-bit images for the tests, reads their pixels back and prints colours when an
 * expectation fails. Filled24 hands a repeated colour to Image24, while Pattern24 computes its
 * pixels row by row; PixelAt relies on the same R, G, B byte order that both write. The stream
 * operators stand in the colours' own namespace, where argument-dependent lookup finds them for
 * GoogleTest's messages.
 */
#pragma once

#include "compiler/Rgb.h"
#include "platform/Bitmap.h"

#include <initializer_list>
#include <ostream>
#include <vector>

namespace pellisca::test {

// A 24-bit image from its pixels, top row first.
inline Bitmap Image24(int width, int height, const std::vector<Rgb>& pixels) {
    Bitmap image(width, height, 24);
    // Surplus pixels are dropped at the end of the buffer; with too few, the rest keeps what the
    // constructor left.
    for (std::size_t i = 0; i < pixels.size() && i * 3 < image.Pixels().size(); ++i) {
        image.Pixels()[i * 3] = pixels[i].R;
        image.Pixels()[i * 3 + 1] = pixels[i].G;
        image.Pixels()[i * 3 + 2] = pixels[i].B;
    }
    return image;
}

inline Bitmap Filled24(int width, int height, Rgb colour) {
    return Image24(width, height,
                   std::vector<Rgb>(static_cast<std::size_t>(width) * height, colour));
}

inline Rgb PixelAt(const Bitmap& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

// A deterministic colourful 24-bit image (smooth gradients plus noise).
inline Bitmap Pattern24(int width, int height, unsigned seed = 1) {
    Bitmap image(width, height, 24);
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>((state >> 24) & 15);
            // At the right edge the gradient reaches 255, so noise 3 gives 258, which wraps to 2;
            // a one-pixel width divides by 1 instead of 0.
            row[x * 3] =
                static_cast<std::uint8_t>((x * 255 / (width > 1 ? width - 1 : 1) + noise) & 255);
            row[x * 3 + 1] =
                static_cast<std::uint8_t>((y * 255 / (height > 1 ? height - 1 : 1)) ^ noise);
            row[x * 3 + 2] = static_cast<std::uint8_t>(((x + y) * 3 + noise * 5) & 255);
        }
    }
    return image;
}

} // namespace pellisca::test

namespace pellisca {
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << int{c.R} << ", " << int{c.G} << ", " << int{c.B} << ")";
}
inline std::ostream& operator<<(std::ostream& out, const PaletteEntry& c) {
    return out << "(" << int{c.R} << ", " << int{c.G} << ", " << int{c.B} << ")";
}
} // namespace pellisca
