// pellisca-quantize [--fine] IN.bmp OUT.bmp: reduces a picture to 256 colours
// with the package compiler's palette and Floyd-Steinberg mapping (the octree
// and its lookup, or with --fine the k-means refined palette, the exact lookup
// and the limited error), and writes an 8-bit BMP.
#include "imaging/FinePalette.h"
#include "platform/BmpCodec.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    pellisca::PaletteQuality quality = pellisca::PaletteQuality::Classic;
    int first = 1;
    if (argc > 1 && std::string(argv[1]) == "--fine") {
        quality = pellisca::PaletteQuality::Fine;
        first = 2;
    }
    if (argc - first != 2) {
        std::cerr << "usage: pellisca-quantize [--fine] IN.bmp OUT.bmp\n";
        return 2;
    }
    try {
        pellisca::Bitmap image = pellisca::LoadBmpFile(argv[first]);
        if (image.BitsPerPixel() != 24) {
            image = image.To24Bit();
        }
        const std::vector<pellisca::PaletteEntry> entries =
            pellisca::QuantizePalette({&image}, 256, quality);
        pellisca::Palette palette{};
        std::copy(entries.begin(), entries.end(), palette.begin());
        const pellisca::Bitmap mapped = pellisca::MapToPalette(image, palette, quality);
        pellisca::SaveBmpFile(argv[first + 1], mapped, pellisca::BmpFormat::Indexed8);
    } catch (const std::exception& error) {
        std::cerr << "pellisca-quantize: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
