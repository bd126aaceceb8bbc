// Writes the texture bitmaps of the sample project: two skins for the sample
// model, each with a default, four team and face textures for the body, a
// masked paletted visor (palette entry 0 is the mask colour) and talk
// textures for the portrait. File names follow the import rule
// "<code><section><identifier>.bmp".
#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace {

using pellisca::Bitmap;

struct Colour {
    double R = 0, G = 0, B = 0;
};

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

Colour Scale(Colour c, double factor) {
    return {c.R * factor, c.G * factor, c.B * factor};
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

void Put(Bitmap& bitmap, int x, int y, Colour c) {
    std::uint8_t* pixel = bitmap.Row(y) + x * 3;
    pixel[0] = Channel(c.R);
    pixel[1] = Channel(c.G);
    pixel[2] = Channel(c.B);
}

Colour Get(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* pixel = bitmap.Row(y) + x * 3;
    return {double(pixel[0]), double(pixel[1]), double(pixel[2])};
}

// Blends colour over the pixels for which coverage gives more than 0.
void Paint(Bitmap& bitmap, const std::function<double(int, int)>& coverage, Colour c) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            double amount = coverage(x, y);
            if (amount > 0) {
                Put(bitmap, x, y, Mix(Get(bitmap, x, y), c, amount));
            }
        }
    }
}

// 1 inside the ellipse, fading to 0 over one pixel at its edge.
double Ellipse(int x, int y, double cx, double cy, double rx, double ry) {
    double dx = (x + 0.5 - cx) / rx;
    double dy = (y + 0.5 - cy) / ry;
    double distance = std::sqrt(dx * dx + dy * dy);
    double edge = 1.0 / std::min(rx, ry);
    return std::clamp((1.0 - distance) / edge + 0.5, 0.0, 1.0);
}

// The look of one skin: its own colours and which body pattern it wears.
struct SkinStyle {
    std::string Code;
    Colour Base;   // the default texture's main colour
    Colour Accent; // trims and emblem
    bool Waves;    // wave bands instead of chevrons
    Colour GlassLight, GlassDark;
};

// A face: skin tone and war paint.
struct FaceStyle {
    std::string Name; // lowercase, as in identifiers
    Colour Skin;
    Colour Paint;
    bool Stripes; // paint as cheek stripes, else a band over the eyes
};

const Colour TeamColours[] = {
    {190, 36, 30}, // red
    {36, 72, 200}, // blue
    {40, 150, 64}, // green
    {222, 176, 40} // gold
};

// Armour plates with seams, rivets and the skin's pattern on the torso strip.
Bitmap BodyTexture(const SkinStyle& style, Colour base) {
    Bitmap bitmap(256, 256, 24);
    const Colour dark = Scale(base, 0.45);
    const Colour light = Mix(base, {255, 255, 255}, 0.35);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            Colour c = Mix(light, base, y / 180.0);
            bool torso = x >= 16 && x <= 136 && y >= 16 && y <= 176;
            if (torso) {
                if (style.Waves) {
                    double wave = y + 7.0 * std::sin(x / 11.0);
                    if (static_cast<int>(wave / 12.0) % 2 == 0) {
                        c = Mix(c, style.Accent, 0.55);
                    }
                } else {
                    int chevron = (y + std::abs(x - 76)) / 12;
                    if (chevron % 3 == 0) {
                        c = Mix(c, style.Accent, 0.7);
                    }
                }
            }
            int px = x % 32;
            int py = y % 32;
            if (px == 0 || py == 0 || px == 31 || py == 31) {
                c = dark;
            } else if (px == 1 || py == 1) {
                c = Mix(c, {255, 255, 255}, 0.3);
            }
            Put(bitmap, x, y, c);
        }
    }
    // Rivets near every plate corner.
    for (int cy = 5; cy < 256; cy += 32) {
        for (int cx = 5; cx < 256; cx += 32) {
            Paint(
                bitmap, [&](int x, int y) { return Ellipse(x, y, cx, cy, 2.5, 2.5); },
                Mix(light, {255, 255, 255}, 0.4));
        }
    }
    // The emblem on the arms: a ring in the accent colour.
    for (int cy : {68, 188}) {
        Paint(
            bitmap,
            [&](int x, int y) {
                return Ellipse(x, y, 196, cy, 22, 22) - Ellipse(x, y, 196, cy, 15, 15);
            },
            style.Accent);
    }
    return bitmap;
}

// The face in the body texture's face area (24..120 x 192..240).
void DrawFace(Bitmap& bitmap, const FaceStyle& face, double cx, double cy, double size) {
    Paint(
        bitmap, [&](int x, int y) { return Ellipse(x, y, cx, cy, size * 0.8, size); }, face.Skin);
    if (face.Stripes) {
        for (double side : {-1.0, 1.0}) {
            for (int stripe = 0; stripe < 3; ++stripe) {
                double sx = cx + side * size * 0.45;
                double sy = cy + size * (0.05 + 0.16 * stripe);
                Paint(
                    bitmap,
                    [&](int x, int y) { return Ellipse(x, y, sx, sy, size * 0.22, size * 0.05); },
                    face.Paint);
            }
        }
    } else {
        Paint(
            bitmap,
            [&](int x, int y) {
                return Ellipse(x, y, cx, cy - size * 0.2, size * 0.78, size * 0.2) *
                       Ellipse(x, y, cx, cy, size * 0.8, size);
            },
            face.Paint);
    }
    for (double side : {-1.0, 1.0}) {
        double ex = cx + side * size * 0.3;
        double ey = cy - size * 0.2;
        Paint(bitmap, [&](int x, int y) { return Ellipse(x, y, ex, ey, size * 0.14, size * 0.08); },
              {245, 245, 245});
        Paint(bitmap, [&](int x, int y) { return Ellipse(x, y, ex, ey, size * 0.06, size * 0.06); },
              {30, 30, 40});
    }
    Paint(
        bitmap,
        [&](int x, int y) { return Ellipse(x, y, cx, cy + size * 0.5, size * 0.3, size * 0.07); },
        Scale(face.Skin, 0.55));
}

Bitmap BodyFaceTexture(const SkinStyle& style, Colour base, const FaceStyle& face) {
    Bitmap bitmap = BodyTexture(style, base);
    for (int y = 193; y < 240; ++y) {
        for (int x = 25; x < 120; ++x) {
            Put(bitmap, x, y, Mix(Scale(base, 0.3), {0, 0, 0}, (y - 193) / 60.0));
        }
    }
    DrawFace(bitmap, face, 72, 216, 22);
    return bitmap;
}

// The visor: tinted glass with scan lines and a highlight, masked outside
// the fan of the visor's wire.
Bitmap VisorTexture(const SkinStyle& style) {
    Bitmap bitmap(128, 128, 8);
    pellisca::Palette& palette = bitmap.Colors();
    palette[0] = {255, 0, 255, 0}; // the mask colour
    for (int i = 1; i < 256; ++i) {
        Colour c = Mix(style.GlassDark, style.GlassLight, (i - 1) / 254.0);
        palette[static_cast<std::size_t>(i)] = {Channel(c.R), Channel(c.G), Channel(c.B), 0};
    }
    for (int y = 0; y < 128; ++y) {
        std::uint8_t* row = bitmap.Row(y);
        for (int x = 0; x < 128; ++x) {
            double inside = Ellipse(x, y, 64, 100, 58, 86);
            if (inside < 0.5 || y > 100) {
                row[x] = 0;
                continue;
            }
            double shade = 0.25 + 0.6 * (1.0 - y / 100.0);
            double streak = std::exp(-std::pow((x - 0.6 * y - 20) / 6.0, 2.0));
            if (y % 4 == 0) {
                shade *= 0.8;
            }
            shade = std::clamp(shade + 0.5 * streak, 0.0, 1.0);
            row[x] = static_cast<std::uint8_t>(1 + std::lround(shade * 254));
        }
    }
    return bitmap;
}

// The talk texture: a head and shoulders portrait.
Bitmap PortraitTexture(const SkinStyle& style, const FaceStyle* face) {
    Bitmap bitmap(64, 64, 24);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Put(bitmap, x, y, Mix(Scale(style.Accent, 0.5), {10, 10, 16}, y / 64.0));
        }
    }
    Paint(
        bitmap, [](int x, int y) { return Ellipse(x, y, 32, 70, 30, 18); }, style.Base);
    if (face) {
        DrawFace(bitmap, *face, 32, 30, 17);
        // The helmet's rim over the forehead.
        Paint(
            bitmap, [](int x, int y) { return y < 18 ? Ellipse(x, y, 32, 22, 17, 14) : 0.0; },
            style.Base);
    } else {
        Paint(
            bitmap, [](int x, int y) { return Ellipse(x, y, 32, 30, 16, 20); }, style.Base);
        Paint(
            bitmap, [](int x, int y) { return Ellipse(x, y, 32, 27, 13, 5); }, style.GlassLight);
    }
    return bitmap;
}

void Save(const std::filesystem::path& folder, const std::string& name, const Bitmap& bitmap) {
    pellisca::SaveBmpFile(folder / (name + ".bmp"), bitmap,
                          bitmap.BitsPerPixel() == 8 ? pellisca::BmpFormat::Indexed8
                                                     : pellisca::BmpFormat::Rgb24);
}

void WriteSkin(const std::filesystem::path& folder, const SkinStyle& style, const FaceStyle& face,
               int teamWithFace) {
    const std::string& code = style.Code;
    Save(folder, code + "1", BodyTexture(style, style.Base));
    for (int team = 0; team < 4; ++team) {
        Save(folder, code + "1t_" + std::to_string(team), BodyTexture(style, TeamColours[team]));
    }
    Save(folder, code + "1" + face.Name, BodyFaceTexture(style, style.Base, face));
    Save(folder, code + "1t_" + std::to_string(teamWithFace) + face.Name,
         BodyFaceTexture(style, TeamColours[teamWithFace], face));
    Save(folder, code + "2", VisorTexture(style));
    Save(folder, code + "3", PortraitTexture(style, nullptr));
    Save(folder, code + "3" + face.Name, PortraitTexture(style, &face));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeSampleProject FOLDER\n";
        return 2;
    }
    try {
        std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const SkinStyle ember{"embr", {214, 104, 34},  {60, 36, 30},
                              false,  {255, 214, 120}, {90, 20, 10}};
        const SkinStyle frost{"frst", {150, 200, 222}, {30, 60, 110},
                              true,   {200, 250, 255}, {10, 40, 90}};
        const FaceStyle blaze{"blaze", {226, 180, 146}, {240, 110, 20}, true};
        const FaceStyle rime{"rime", {236, 210, 196}, {70, 120, 200}, false};
        WriteSkin(folder, ember, blaze, 0);
        WriteSkin(folder, frost, rime, 1);
    } catch (const std::exception& e) {
        std::cerr << "MakeSampleProject: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
