/*
 * Turns one brush dab into grey pixels of a 24-bit stroke mask and holds the rectangle arithmetic
 * for changed areas. StampBrush takes the grey from BrushGrey and the box from BrushBox, clips the
 * box to the mask and fills the pixels that belong to the dab. The ellipse is measured from the
 * unclipped box, so a dab across the border keeps its shape.
 */
#include "editor/TextureEditorBrush.h"

#include "platform/Error.h"

#include <algorithm>
#include <cmath>

namespace pellisca {

PixelRect PixelRect::United(const PixelRect& other) const {
    // An empty rectangle still has an X and Y, so without these returns a default one would
    // stretch the result to the origin.
    if (Empty()) {
        return other;
    }
    if (other.Empty()) {
        return *this;
    }
    const int left = std::min(X, other.X);
    const int top = std::min(Y, other.Y);
    return {left, top, std::max(Right(), other.Right()) - left,
            std::max(Bottom(), other.Bottom()) - top};
}

PixelRect PixelRect::Clipped(int width, int height) const {
    // The edges are clamped, not the size: X = -3 with Width = 8 becomes 0 to 5. A rectangle
    // wholly outside gets both edges on one border and comes back as the default empty one.
    const int left = std::clamp(X, 0, width);
    const int top = std::clamp(Y, 0, height);
    const int right = std::clamp(Right(), 0, width);
    const int bottom = std::clamp(Bottom(), 0, height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    // 2.5 stays 2 and 3.5 becomes 4. Negative values work too: -0.5 has floor -1, which is odd,
    // and gives 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        result = floor + 1.0;
    }
    return static_cast<int>(result);
}

std::uint8_t BrushGrey(int intensity) {
    // intensity x 2.55 in hundredths, so that 50 is exactly 127.5.
    const int hundredths = std::clamp(intensity, 0, 100) * 255;
    int grey = hundredths / 100;
    const int rest = hundredths % 100;
    // Intensity 10 is 25 rest 50 and goes up to 26, 30 is 76 rest 50 and stays 76.
    if (rest > 50 || (rest == 50 && grey % 2 != 0)) {
        ++grey;
    }
    return static_cast<std::uint8_t>(grey);
}

PixelRect BrushBox(int x, int y, int size) {
    if (size < 3) {
        const int side = std::max(size, 1);
        return {x, y, side, side};
    }
    const double half = size / 2.0;
    // With an odd size the width depends on the position: size 3 spans 8 to 12 at x = 10, but 10
    // to 12 at x = 11.
    const int left = RoundHalfEven(x - half);
    const int top = RoundHalfEven(y - half);
    const int right = RoundHalfEven(x + half);
    const int bottom = RoundHalfEven(y + half);
    return {left, top, right - left, bottom - top};
}

PixelRect StampBrush(Bitmap& mask, int x, int y, int intensity, int size) {
    if (mask.BitsPerPixel() != 24) {
        throw PelliscaError("StampBrush: the stroke mask must have 24 bits per pixel");
    }
    const std::uint8_t grey = BrushGrey(intensity);
    const PixelRect box = BrushBox(x, y, size);
    const PixelRect clipped = box.Clipped(mask.Width(), mask.Height());
    if (clipped.Empty()) {
        return {};
    }
    const bool round = size >= 3;
    const double cx = box.X + box.Width / 2.0;
    const double cy = box.Y + box.Height / 2.0;
    const double rx = box.Width / 2.0;
    const double ry = box.Height / 2.0;
    for (int py = clipped.Y; py < clipped.Bottom(); ++py) {
        std::uint8_t* row = mask.Row(py);
        const double dy = (py + 0.5 - cy) / ry;
        for (int px = clipped.X; px < clipped.Right(); ++px) {
            if (round) {
                const double dx = (px + 0.5 - cx) / rx;
                if (dx * dx + dy * dy > 1.0) {
                    continue;
                }
            }
            std::uint8_t* p = row + px * 3;
            p[0] = p[1] = p[2] = grey;
        }
    }
    return clipped;
}

} // namespace pellisca
