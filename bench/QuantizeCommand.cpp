// pellisca-quantize IN.bmp OUT.bmp: reduces a picture to 256 colours with the
// package compiler's octree palette and Floyd-Steinberg mapping, and writes
// an 8-bit BMP.
#include "compiler/OctreeQuantizer.h"
#include "compiler/PaletteMapper.h"
#include "platform/BmpCodec.h"

#include <algorithm>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pellisca-quantize IN.bmp OUT.bmp\n";
        return 2;
    }
    try {
        pellisca::Bitmap image = pellisca::LoadBmpFile(argv[1]);
        if (image.BitsPerPixel() != 24) {
            image = image.To24Bit();
        }
        const std::vector<pellisca::PaletteEntry> entries =
            pellisca::QuantizePalette({&image}, 256, 8);
        pellisca::Palette palette{};
        std::copy(entries.begin(), entries.end(), palette.begin());
        const pellisca::Bitmap mapped = pellisca::MapToPalette(image, palette);
        pellisca::SaveBmpFile(argv[2], mapped, pellisca::BmpFormat::Indexed8);
    } catch (const std::exception& error) {
        std::cerr << "pellisca-quantize: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
