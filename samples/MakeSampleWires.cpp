// Writes the wire bitmaps of the sample model: UV layouts drawn as white
// lines on black, 24 bits per pixel.
#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

namespace {

using pellisca::Bitmap;

void Plot(Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) {
        return;
    }
    std::uint8_t* pixel = bitmap.Row(y) + x * 3;
    pixel[0] = pixel[1] = pixel[2] = 255;
}

// Bresenham's line from (x0, y0) to (x1, y1).
void Line(Bitmap& bitmap, int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(bitmap, x0, y0);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Triangle(Bitmap& bitmap, int x0, int y0, int x1, int y1, int x2, int y2) {
    Line(bitmap, x0, y0, x1, y1);
    Line(bitmap, x1, y1, x2, y2);
    Line(bitmap, x2, y2, x0, y0);
}

void Rectangle(Bitmap& bitmap, int left, int top, int right, int bottom) {
    Line(bitmap, left, top, right, top);
    Line(bitmap, right, top, right, bottom);
    Line(bitmap, right, bottom, left, bottom);
    Line(bitmap, left, bottom, left, top);
}

// Section 1: a torso strip of quads split into triangles, two arms, a face.
Bitmap BodyWire() {
    Bitmap bitmap(256, 256, 24);
    for (int row = 0; row < 4; ++row) {
        int top = 16 + row * 40;
        Rectangle(bitmap, 16, top, 136, top + 40);
        Line(bitmap, 16, top, 76, top + 40);
        Line(bitmap, 76, top, 136, top + 40);
        Line(bitmap, 76, top, 76, top + 40);
    }
    Triangle(bitmap, 152, 16, 240, 16, 196, 120);
    Triangle(bitmap, 152, 136, 240, 136, 196, 240);
    Rectangle(bitmap, 24, 192, 120, 240);
    Line(bitmap, 24, 192, 120, 240);
    return bitmap;
}

// Section 2: the visor, a fan of triangles.
Bitmap VisorWire() {
    Bitmap bitmap(128, 128, 24);
    const int centreX = 64;
    const int centreY = 100;
    const int points[][2] = {{8, 64}, {24, 32}, {48, 16}, {80, 16}, {104, 32}, {120, 64}};
    for (std::size_t i = 0; i + 1 < std::size(points); ++i) {
        Triangle(bitmap, centreX, centreY, points[i][0], points[i][1], points[i + 1][0],
                 points[i + 1][1]);
    }
    return bitmap;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeSampleWires FOLDER\n";
        return 2;
    }
    try {
        std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        pellisca::SaveBmpFile(folder / "PelliscaSampleWire1.bmp", BodyWire(),
                              pellisca::BmpFormat::Rgb24);
        pellisca::SaveBmpFile(folder / "PelliscaSampleWire2.bmp", VisorWire(),
                              pellisca::BmpFormat::Rgb24);
    } catch (const std::exception& e) {
        std::cerr << "MakeSampleWires: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
