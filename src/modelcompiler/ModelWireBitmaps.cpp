#include "modelcompiler/ModelWireBitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace pellisca {

namespace {

struct Point {
    long long X = 0;
    long long Y = 0;
};

// Far enough outside the bitmap that a line between two such points crosses
// it as drawn; nearer coordinates are kept exactly.
constexpr double Far = 1 << 20;

Point CornerPixel(const TObjeto3DTexCoord& t) {
    auto pixel = [](double value) {
        double p = std::trunc(value * WireBitmapSide);
        if (!std::isfinite(p)) {
            p = value > 0 ? Far : -Far;
        }
        return static_cast<long long>(std::clamp(p, -Far, Far));
    };
    return {pixel(static_cast<double>(t.u)), pixel(1.0 - static_cast<double>(t.v))};
}

void Plot(Bitmap& bitmap, long long x, long long y) {
    if (x >= 0 && y >= 0 && x < WireBitmapSide && y < WireBitmapSide) {
        bitmap.Row(static_cast<int>(y))[x] = WireLine;
    }
}

// Bresenham from a towards b, b itself left out. Steps outside the bitmap
// are skipped in one jump, so far corners cost no more than near ones.
void LineTo(Bitmap& bitmap, Point a, Point b) {
    long long dx = std::llabs(b.X - a.X);
    long long dy = std::llabs(b.Y - a.Y);
    long long sx = a.X < b.X ? 1 : -1;
    long long sy = a.Y < b.Y ? 1 : -1;
    long long steps = std::max(dx, dy);
    if (steps == 0) {
        return;
    }
    // Along the major axis, only the steps whose major coordinate lies in the
    // bitmap can plot; the minor coordinate follows by the line's slope.
    bool xMajor = dx >= dy;
    long long major0 = xMajor ? a.X : a.Y;
    long long s = xMajor ? sx : sy;
    long long first = 0;
    long long last = steps - 1;
    auto stepOf = [&](long long coordinate) { return (coordinate - major0) * s; };
    long long lo = std::min(stepOf(0), stepOf(WireBitmapSide - 1));
    long long hi = std::max(stepOf(0), stepOf(WireBitmapSide - 1));
    first = std::max(first, lo);
    last = std::min(last, hi);
    long long minorD = xMajor ? dy : dx;
    long long minor0 = xMajor ? a.Y : a.X;
    long long ms = xMajor ? sy : sx;
    for (long long k = first; k <= last; ++k) {
        // The Bresenham minor offset at step k: round(k * minorD / steps),
        // halves rounded away from the start.
        long long offset = (2 * k * minorD + steps) / (2 * steps);
        long long major = major0 + k * s;
        long long minor = minor0 + offset * ms;
        if (xMajor) {
            Plot(bitmap, major, minor);
        } else {
            Plot(bitmap, minor, major);
        }
    }
}

} // namespace

std::optional<Bitmap> DrawWireBitmap(const TObjeto3D& objeto, int material) {
    return DrawWireBitmap(objeto, std::vector<int>{material});
}

std::optional<Bitmap> DrawWireBitmap(const TObjeto3D& objeto, const std::vector<int>& materials) {
    std::optional<Bitmap> bitmap;
    for (const auto& triangle : objeto.Triangles) {
        if (std::find(materials.begin(), materials.end(), triangle.Material) == materials.end() ||
            std::any_of(std::begin(triangle.TexCoord), std::end(triangle.TexCoord),
                        [&](auto index) { return index >= objeto.TexCoords.size(); })) {
            continue;
        }
        if (!bitmap) {
            bitmap.emplace(WireBitmapSide, WireBitmapSide, 8);
            bitmap->Colors()[WireBackground] = {128, 128, 128, 0};
            bitmap->Colors()[WireLine] = {255, 255, 255, 0};
            std::fill(bitmap->Pixels().begin(), bitmap->Pixels().end(), WireBackground);
        }
        Point corners[3];
        for (int c = 0; c < 3; ++c) {
            corners[c] = CornerPixel(objeto.TexCoords[triangle.TexCoord[c]]);
        }
        LineTo(*bitmap, corners[0], corners[1]);
        LineTo(*bitmap, corners[1], corners[2]);
        LineTo(*bitmap, corners[2], corners[0]);
    }
    return bitmap;
}

} // namespace pellisca
