/*
 * Shifts an image or a single colour in brightness or saturation by a position whose neutral point
 * is 50. The distance from 50 sets the paint strength and the side of 50 picks the paint colour.
 */
#include "compiler/ColorAdjust.h"

#include "compiler/PaintThroughMask.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstdlib>

namespace pellisca {

std::uint8_t PostProcessLevel(int position) {
    // Widened first so that no int position overflows. 75 gives 25 * 255 / 50 = 127, 0 and 100
    // give 255, and positions further out stay at 255.
    const long long distance = std::llabs(static_cast<long long>(position) - 50);
    return static_cast<std::uint8_t>(std::min<long long>(distance * 255 / 50, 255));
}

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb PureBlue{0, 0, 255};
constexpr Rgb MidGrey{128, 128, 128};

void Adjust(Bitmap& image, int position, int mode, Rgb above, Rgb below) {
    // Neutral returns before the depth test, so an 8-bit image passes here unchanged.
    if (position == 50) {
        return;
    }
    if (image.BitsPerPixel() != 24) {
        throw PelliscaError("The texture post-process needs a 24-bit image");
    }
    PaintThroughUniformMask(image, PostProcessLevel(position), position > 50 ? above : below, mode,
                            image);
}

Rgb AdjustOne(Rgb colour, int position, int mode, Rgb above, Rgb below) {
    // A one-pixel image sends the colour through the same arithmetic as a texture, so both match.
    Bitmap pixel(1, 1, 24);
    pixel.Pixels() = {colour.R, colour.G, colour.B};
    Adjust(pixel, position, mode, above, below);
    return {pixel.Pixels()[0], pixel.Pixels()[1], pixel.Pixels()[2]};
}

} // namespace

void AdjustBrightness(Bitmap& image, int position) {
    Adjust(image, position, PaintMode::Brightness, White, Black);
}

void AdjustSaturation(Bitmap& image, int position) {
    Adjust(image, position, PaintMode::Saturation, PureBlue, MidGrey);
}

Rgb AdjustBrightnessColor(Rgb colour, int position) {
    return AdjustOne(colour, position, PaintMode::Brightness, White, Black);
}

Rgb AdjustSaturationColor(Rgb colour, int position) {
    return AdjustOne(colour, position, PaintMode::Saturation, PureBlue, MidGrey);
}

} // namespace pellisca
