#pragma once

#include "platform/Bitmap.h"

#include <cstdint>

namespace pellisca {

// A rectangle of pixels; empty when its width or height is 0.
struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    int Right() const { return X + Width; }   // one past the last column
    int Bottom() const { return Y + Height; } // one past the last row
    // The smallest rectangle holding both.
    PixelRect United(const PixelRect& other) const;
    // The part inside a width x height image.
    PixelRect Clipped(int width, int height) const;
    bool operator==(const PixelRect&) const = default;
};

// Grey level of a brush dab: round(intensity x 2.55), halves to even (50
// gives 128, 100 gives 255, 1 gives 3).
std::uint8_t BrushGrey(int intensity);

// Halves to even, as the brush box is placed.
int RoundHalfEven(double value);

// The box a dab covers before clipping: a size x size square with (x, y) at
// its top left below size 3, else the ellipse's box from
// round(x - size / 2), round(y - size / 2) to round(x + size / 2),
// round(y + size / 2) (the right and bottom edges excluded).
PixelRect BrushBox(int x, int y, int size);

// One dab of the round brush into the stroke mask (a 24-bit image): every
// covered pixel becomes (g, g, g) with g = BrushGrey(intensity). Dabs
// overwrite, they do not add up. A pixel of the ellipse is covered when its
// centre lies inside the ellipse inscribed in the box. Returns the changed
// rectangle, clipped to the mask.
PixelRect StampBrush(Bitmap& mask, int x, int y, int intensity, int size);

} // namespace pellisca
