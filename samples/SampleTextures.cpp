// The visor's glass and the talk texture's portrait.

#include "SampleTextures.h"

#include "SampleLayout.h"

namespace pellisca::sample {

namespace {

// Whether the visor's point (s across, t down) lies in its outline: a band
// that narrows towards the sides, with a notch over the nose.
double VisorEdge(double s, double t) {
    // 0 in the middle of the band, 1 at either end.
    const double side = std::abs(s - 0.5) * 2;
    const double top = 0.04 + 0.22 * side * side;
    // The exponential is the notch: it lifts the lower edge from 0.97 to 0.75 at s = 0.5 and has
    // all but faded at s = 0.6, where it takes off less than 0.01.
    const double bottom =
        0.97 - 0.40 * side * side - 0.22 * std::exp(-(s - 0.5) * (s - 0.5) / 0.003);
    // Distance inside the outline, in t; negative outside.
    return std::min({t - top, bottom - t, (0.985 - side) * 0.5});
}

// The face in a portrait: skin, paint, eyes and mouth.
void DrawFace(Bitmap& bitmap, const FaceStyle& face, double cx, double cy, double size) {
    // Skin goes first, because the paint, eyes and mouth are laid over it.
    Paint(
        bitmap, [&](int x, int y) { return Ellipse(x, y, cx, cy, size * 0.8, size); }, face.Skin);
    if (face.Stripes) {
        // Three flat ellipses on each cheek, their centres 0.05, 0.21 and 0.37 of the size below
        // the face's centre.
        for (double side : {-1.0, 1.0}) {
            for (int stripe = 0; stripe < 3; ++stripe) {
                const double sx = cx + side * size * 0.45;
                const double sy = cy + size * (0.05 + 0.16 * stripe);
                Paint(
                    bitmap,
                    [&](int x, int y) { return Ellipse(x, y, sx, sy, size * 0.22, size * 0.05); },
                    face.Paint);
            }
        }
    } else {
        for (double side : {-1.0, 1.0}) {
            // The same sideways offset as the eyes below, so each line hangs under its eye, from
            // the face's centre down to 0.6 of the size.
            const double sx = cx + side * size * 0.3;
            Paint(
                bitmap,
                [&](int x, int y) {
                    return Ellipse(x, y, sx, cy + size * 0.3, size * 0.06, size * 0.3);
                },
                face.Paint);
        }
    }
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * size * 0.3;
        const double ey = cy - size * 0.2;
        Paint(bitmap, [&](int x, int y) { return Ellipse(x, y, ex, ey, size * 0.14, size * 0.08); },
              {245, 245, 245});
        // The pupil has the eye's centre and must follow the white, which would cover it.
        Paint(bitmap, [&](int x, int y) { return Ellipse(x, y, ex, ey, size * 0.06, size * 0.06); },
              {30, 30, 40});
    }
    Paint(
        bitmap,
        [&](int x, int y) { return Ellipse(x, y, cx, cy + size * 0.5, size * 0.3, size * 0.07); },
        Scale(face.Skin, 0.55));
}

} // namespace

Bitmap VisorTexture(const SkinStyle& style) {
    Bitmap bitmap(128, 128, 8);
    Palette& palette = bitmap.Colors();
    palette[0] = {255, 0, 255, 0}; // the mask colour
    // Entries 1 to 255 ramp from dark to light glass. The ramp starts at 1 because entry 0 is
    // taken by the mask.
    for (int i = 1; i < 256; ++i) {
        const Colour c = Mix(style.GlassDark, style.GlassLight, (i - 1) / 254.0);
        palette[static_cast<std::size_t>(i)] = {Channel(c.R), Channel(c.G), Channel(c.B), 0};
    }
    const TSampleIsland& island = kVisorIsland;
    for (int y = 0; y < 128; ++y) {
        std::uint8_t* row = bitmap.Row(y);
        for (int x = 0; x < 128; ++x) {
            const double u = TexelByte(x, 128);
            const double v = TexelByte(y, 128);
            const double s = island.S(u);
            const double t = island.TOf(v);
            // Texels outside the island get a negative distance and so take the mask entry like
            // those outside the outline.
            const double inside = island.Contains(u, v) ? VisorEdge(s, t) : -1.0;
            if (inside <= 0) {
                row[x] = 0;
                continue;
            }
            // Lighter towards the top: 0.75 at t = 0, falling to 0.2 at t = 1.
            double shade = 0.2 + 0.55 * (1.0 - t);
            // The streak is centred on s = 0.8 t + 0.15, so it slants: s is 0.15 at the top and
            // 0.55 halfway down.
            shade += 0.45 * std::exp(-std::pow((s - 0.8 * t - 0.15) / 0.06, 2.0)); // highlight
            if (y % 3 == 0) {
                shade *= 0.85; // scan lines
            }
            // Replaces the shade instead of adding to it, so neither the highlight nor the scan
            // lines show in the rim.
            if (inside < 0.06) {
                shade = 0.95; // the rim
            }
            // The highlight can push the shade past 1 (0.75 + 0.45 near the top), and the index
            // would then no longer fit in a byte.
            shade = std::clamp(shade, 0.0, 1.0);
            // Shade 0 becomes entry 1 and shade 1 entry 255, so glass never lands on the mask
            // entry.
            row[x] = static_cast<std::uint8_t>(1 + std::lround(shade * 254));
        }
    }
    return bitmap;
}

Bitmap PortraitTexture(const SkinStyle& style, const FaceStyle* face) {
    Bitmap bitmap(64, 64, 24);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Put(bitmap, x, y, Mix(Scale(style.Accent, 0.5), {10, 10, 16}, y / 64.0));
        }
    }
    // The shoulders: the centre lies below the bitmap's last row, so just the top of the ellipse
    // shows, from about y = 52.
    Paint(
        bitmap, [](int x, int y) { return Ellipse(x, y, 32, 70, 30, 18); }, style.Base);
    // Without a face a closed helmet is drawn. The visor comes after both branches and lies over
    // the eyes that DrawFace puts at about y = 26.6.
    if (face) {
        DrawFace(bitmap, *face, 32, 30, 17);
        // The helmet's rim over the forehead.
        Paint(
            bitmap, [](int x, int y) { return y < 18 ? Ellipse(x, y, 32, 22, 17, 14) : 0.0; },
            style.Base);
    } else {
        Paint(
            bitmap, [](int x, int y) { return Ellipse(x, y, 32, 30, 16, 20); }, style.Base);
    }
    // The visor across the eyes.
    Paint(
        bitmap, [](int x, int y) { return Ellipse(x, y, 32, 25, 15, 4.5); }, style.GlassLight);
    return bitmap;
}

} // namespace pellisca::sample
