// Writes the wire bitmaps of the sample model: the texture coordinates of
// the sample mesh's faces drawn as white lines on black, 24 bits per pixel.
#include "SampleHumanoid.h"
#include "SampleLayout.h"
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

// The texture coordinate edges of one material's faces, at the size of its
// section's texture: wedge byte (U, V) is pixel (U / 255 * w, V / 255 * h).
Bitmap SectionWire(const pellisca::TLodMeshContent& mesh, int material, int size) {
    Bitmap bitmap(size, size, 24);
    for (const pellisca::TMeshFace& face : mesh.Faces) {
        if (face.MaterialIndex != material) {
            continue;
        }
        int x[3], y[3];
        for (int corner = 0; corner < 3; ++corner) {
            const pellisca::TMeshWedge& wedge =
                mesh.Wedges[static_cast<std::size_t>(face.WedgeIndex[corner])];
            x[corner] = pellisca::sample::BytePixel(wedge.U, size);
            y[corner] = pellisca::sample::BytePixel(wedge.V, size);
        }
        for (int corner = 0; corner < 3; ++corner) {
            Line(bitmap, x[corner], y[corner], x[(corner + 1) % 3], y[(corner + 1) % 3]);
        }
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
        const pellisca::TLodMeshContent mesh = pellisca::sample::BuildSampleHumanoid();
        // The talk texture's section has no wire: it is not drawn on the model.
        pellisca::SaveBmpFile(folder / "PelliscaSampleWire1.bmp",
                              SectionWire(mesh, pellisca::sample::kBodyMaterial, 256),
                              pellisca::BmpFormat::Rgb24);
        pellisca::SaveBmpFile(folder / "PelliscaSampleWire2.bmp",
                              SectionWire(mesh, pellisca::sample::kVisorMaterial, 128),
                              pellisca::BmpFormat::Rgb24);
    } catch (const std::exception& e) {
        std::cerr << "MakeSampleWires: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
