/*
 * Recolours 24-bit pixels by a weight from 0 to 255, taken per pixel from a mask or given once for
 * the whole image. Both entry points check their input, build a Painter that holds the mode and
 * the colour in RGB and HSV, size the destination, and then paint pixel by pixel. Lighten and
 * Darken shift the channels directly; the other modes compute a target colour and blend towards
 * it. With a single weight, modes that treat the channels separately go through lookup tables
 * instead.
 */
#include "imaging/PaintThroughMask.h"

#include "imaging/Hsv.h"
#include "platform/Error.h"

#include <algorithm>
#include <array>
#include <string>

namespace pellisca {

namespace {

// w = level / 255 and 1 - w, each rounded to a 32-bit float; the blend itself
// is done in double.
struct Weight {
    double W = 0;
    double OneMinusW = 1;
};

const std::array<Weight, 256>& WeightTable() {
    static const std::array<Weight, 256> table = [] {
        std::array<Weight, 256> t{};
        for (int level = 0; level < 256; ++level) {
            // The complement is taken from the rounded w, not from level / 255. Level 255 gives
            // exactly 1 and 0, so a full weight yields the target colour itself.
            const float w = static_cast<float>(level / 255.0);
            const float oneMinus = static_cast<float>(1.0 - static_cast<double>(w));
            t[level] = {w, oneMinus};
        }
        return t;
    }();
    return table;
}

struct Painter {
    Rgb Colour;
    Hsv ColourHsv;
    int Mode;

    // Gives the colour a full weight would produce. Paint deals with Lighten and Darken before
    // calling this, and MakePainter rejects unknown modes, so the default case is reached for Tint
    // alone.
    Rgb Target(Rgb pixel) const {
        switch (Mode) {
        case PaintMode::Saturation: {
            if (ColourHsv.S == 0.0f) {
                // Saturation 0 gives every channel the pixel's value, its
                // largest channel; a grey pixel is that grey already.
                const std::uint8_t v = std::max({pixel.R, pixel.G, pixel.B});
                return {v, v, v};
            }
            const Hsv p = RgbToHsv(pixel);
            // A grey pixel has no hue to saturate, so it stays as it is.
            return p.S == 0.0f ? pixel : HsvToRgb(p.H, ColourHsv.S, p.V);
        }
        case PaintMode::Brightness:
            if (ColourHsv.S == 0.0f) {
                return HsvToRgb(0.0f, 0.0f, ColourHsv.V); // the hue plays no part
            }
            return HsvToRgb(RgbToHsv(pixel).H, ColourHsv.S, ColourHsv.V);
        case PaintMode::Brush:
            return Colour;
        default: { // Tint
            const Hsv p = RgbToHsv(pixel);
            return HsvToRgb(ColourHsv.H, p.S, p.V);
        }
        }
    }

    // Source and destination may be the same three bytes: each channel is read before it is
    // written, and the target, which can need all three channels, is computed before the first
    // write.
    void Paint(const std::uint8_t* src, std::uint8_t level, std::uint8_t* dst) const {
        // The blend would give the same bytes at weight 0; leaving here spares the HSV
        // conversions.
        if (level == 0) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            return;
        }
        const Weight& w = WeightTable()[level];
        if (Mode == PaintMode::Lighten) {
            const double add = 255.0 * w.W;
            for (int c = 0; c < 3; ++c) {
                // The sum is limited as an int, since a byte would wrap. At level 51, 100 becomes
                // 151, and 230 reaches 281 and is cut to 255.
                dst[c] = static_cast<std::uint8_t>(std::min(static_cast<int>(src[c] + add), 255));
            }
            return;
        }
        if (Mode == PaintMode::Darken) {
            const double sub = 255.0 * w.W;
            for (int c = 0; c < 3; ++c) {
                // The fraction is dropped after the subtraction. At level 51 the float weight lies
                // slightly above 0.2, so 200 becomes 148.99... and is stored as 148; 30 goes
                // negative and ends at 0.
                dst[c] = static_cast<std::uint8_t>(std::max(static_cast<int>(src[c] - sub), 0));
            }
            return;
        }
        const Rgb target = Target({src[0], src[1], src[2]});
        const std::uint8_t t[3] = {target.R, target.G, target.B};
        for (int c = 0; c < 3; ++c) {
            // The two weights add up to 1 within float rounding, so the result fits a byte without
            // clamping; the fraction is dropped. At level 51, a channel of 100 with target 200
            // gives 80 + 40 = 120.
            dst[c] = static_cast<std::uint8_t>(src[c] * w.OneMinusW + t[c] * w.W);
        }
    }
};

Painter MakePainter(Rgb colour, int mode) {
    // The modes run without gaps from Saturation (-2) to Darken (3), so two comparisons cover
    // them. A mode added outside that range would be rejected here.
    if (mode < PaintMode::Saturation || mode > PaintMode::Darken) {
        throw PelliscaError("PaintThroughMask: unknown mode " + std::to_string(mode));
    }
    return Painter{colour, RgbToHsv(colour), mode};
}

// True when every destination channel depends on the same source channel
// alone, so that one table per channel does the painting.
bool ChannelWise(const Painter& painter) {
    switch (painter.Mode) {
    case PaintMode::Brush:
    case PaintMode::Lighten:
    case PaintMode::Darken:
        return true;
    // With a grey colour the target is the same for every pixel. Saturation does not qualify even
    // then, because its target is the largest of the pixel's three channels.
    case PaintMode::Brightness:
        return painter.ColourHsv.S == 0.0f;
    default:
        return false;
    }
}

void Require24Bit(const Bitmap& image, const char* what) {
    if (image.BitsPerPixel() != 24) {
        throw PelliscaError(std::string("PaintThroughMask: the ") + what +
                            " image must have 24 bits per pixel");
    }
}

// Assigning a new bitmap replaces the pixel storage, so this must run before the destination's
// data pointer is taken. Callers also run it after their checks, so a rejected call leaves the
// destination untouched.
void PrepareDestination(const Bitmap& source, Bitmap& destination) {
    if (&destination != &source &&
        (destination.Width() != source.Width() || destination.Height() != source.Height() ||
         destination.BitsPerPixel() != 24)) {
        destination = Bitmap(source.Width(), source.Height(), 24);
    }
}

} // namespace

void PaintThroughMask(const Bitmap& source, const Bitmap& mask, Rgb colour, int mode,
                      Bitmap& destination) {
    Require24Bit(source, "source");
    Require24Bit(mask, "mask");
    if (mask.Width() != source.Width() || mask.Height() != source.Height()) {
        throw PelliscaError("PaintThroughMask: the mask image does not have the source's size");
    }
    const Painter painter = MakePainter(colour, mode);
    PrepareDestination(source, destination);
    const std::size_t count = source.Pixels().size() / 3;
    const std::uint8_t* src = source.Pixels().data();
    const std::uint8_t* m = mask.Pixels().data();
    std::uint8_t* dst = destination.Pixels().data();
    for (std::size_t i = 0; i < count; ++i) {
        // The mask's blue byte is passed by value before anything is written, so the destination
        // may also be the mask.
        painter.Paint(src + i * 3, m[i * 3 + 2], dst + i * 3);
    }
}

void PaintThroughUniformMask(const Bitmap& source, std::uint8_t level, Rgb colour, int mode,
                             Bitmap& destination) {
    Require24Bit(source, "source");
    const Painter painter = MakePainter(colour, mode);
    PrepareDestination(source, destination);
    const std::size_t count = source.Pixels().size();
    const std::uint8_t* src = source.Pixels().data();
    std::uint8_t* dst = destination.Pixels().data();
    // Since each output channel depends on its own input channel alone, painting the 256 greys (v,
    // v, v) fills all three tables at once. Brush with red 200 at level 51, for example, puts 120
    // in table[0][100].
    if (ChannelWise(painter)) {
        std::uint8_t table[3][256];
        for (int v = 0; v < 256; ++v) {
            const std::uint8_t grey[3] = {static_cast<std::uint8_t>(v),
                                          static_cast<std::uint8_t>(v),
                                          static_cast<std::uint8_t>(v)};
            std::uint8_t out[3];
            painter.Paint(grey, level, out);
            table[0][v] = out[0];
            table[1][v] = out[1];
            table[2][v] = out[2];
        }
        for (std::size_t i = 0; i < count; i += 3) {
            dst[i] = table[0][src[i]];
            dst[i + 1] = table[1][src[i + 1]];
            dst[i + 2] = table[2][src[i + 2]];
        }
        return;
    }
    for (std::size_t i = 0; i < count; i += 3) {
        painter.Paint(src + i, level, dst + i);
    }
}

} // namespace pellisca
