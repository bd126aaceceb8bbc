/*
 * Changes the brightness or saturation of a 24-bit image by a track bar position. NeedsWork
 * filters out position 50 and wrong formats, PostProcessLevel turns the distance from 50 into a
 * strength, and the side of 50 decides the direction. The work then goes either to the fast
 * routines or, in the Reference variants, to the mask painter.
 */
#include "imaging/ColorAdjust.h"

#include "imaging/FastColorAdjust.h"
#include "imaging/PaintThroughMask.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstdlib>

namespace pellisca {

std::uint8_t PostProcessLevel(int position) {
    // Widened before subtracting so that no int position can overflow. Position 60 gives 10 * 255
    // / 50 = 51, 75 gives 127 (127.5 cut off), and 0 and 100 both give 255.
    const long long distance = std::llabs(static_cast<long long>(position) - 50);
    return static_cast<std::uint8_t>(std::min<long long>(distance * 255 / 50, 255));
}

namespace {

// The paints Reference uses as the two extremes: in HSV, White has full value and Black none,
// PureBlue has full saturation and MidGrey none.
constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb PureBlue{0, 0, 255};
constexpr Rgb MidGrey{128, 128, 128};

// False at position 50, where nothing happens (whatever the image's format).
bool NeedsWork(const Bitmap& image, int position) {
    // Tested before the format, so an 8-bit image at position 50 passes without an error.
    if (position == 50) {
        return false;
    }
    if (image.BitsPerPixel() != 24) {
        throw PelliscaError("The texture post-process needs a 24-bit image");
    }
    return true;
}

void Reference(Bitmap& image, int position, int mode, Rgb above, Rgb below) {
    if (NeedsWork(image, position)) {
        // The image is both source and target, so the change happens in place.
        PaintThroughUniformMask(image, PostProcessLevel(position), position > 50 ? above : below,
                                mode, image);
    }
}

std::size_t PixelCount(const Bitmap& image) {
    // Holds only for three bytes per pixel with unpadded rows, so call it after NeedsWork: 120
    // bytes are 40 pixels.
    return image.Pixels().size() / 3;
}

// Runs the colour through the same routine as a whole image, so a single colour cannot drift from
// what the image shows. Bytes go in and come out in the order R, G, B.
Rgb OnePixel(Rgb colour, void (*adjust)(Bitmap&, int), int position) {
    Bitmap pixel(1, 1, 24);
    pixel.Pixels() = {colour.R, colour.G, colour.B};
    adjust(pixel, position);
    return {pixel.Pixels()[0], pixel.Pixels()[1], pixel.Pixels()[2]};
}

} // namespace

void AdjustBrightness(Bitmap& image, int position) {
    if (NeedsWork(image, position)) {
        FastBrightness(image.Pixels().data(), PixelCount(image), PostProcessLevel(position),
                       position > 50);
    }
}

void AdjustSaturation(Bitmap& image, int position) {
    if (NeedsWork(image, position)) {
        FastSaturation(image.Pixels().data(), PixelCount(image), PostProcessLevel(position),
                       position > 50);
    }
}

void AdjustBrightnessReference(Bitmap& image, int position) {
    Reference(image, position, PaintMode::Brightness, White, Black);
}

void AdjustSaturationReference(Bitmap& image, int position) {
    Reference(image, position, PaintMode::Saturation, PureBlue, MidGrey);
}

Rgb AdjustBrightnessColor(Rgb colour, int position) {
    return OnePixel(colour, AdjustBrightness, position);
}

Rgb AdjustSaturationColor(Rgb colour, int position) {
    return OnePixel(colour, AdjustSaturation, position);
}

} // namespace pellisca
