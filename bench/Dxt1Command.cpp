// pellisca-dxt1 [--threads N] IN.bmp OUT.dds: the compile's DXT1 encoder
// (libsquish's cluster fit) on one picture, written as a one-level DDS file
// that ImageMagick reads, for compare_dxt1.sh.
#include "imaging/Dxt1Encoder.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// "DDS ", the 124-byte header with a DXT1 pixel format, then the blocks.
std::vector<std::uint8_t> DdsFile(int width, int height, const std::vector<std::uint8_t>& blocks) {
    std::vector<std::uint8_t> out{'D', 'D', 'S', ' '};
    Put32(out, 124);
    Put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000); // caps, height, width, format, linear size
    Put32(out, static_cast<std::uint32_t>(height));
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(blocks.size()));
    Put32(out, 0); // depth
    Put32(out, 0); // mip count
    for (int i = 0; i < 11; ++i) {
        Put32(out, 0);
    }
    Put32(out, 32);  // pixel format size
    Put32(out, 0x4); // four-character code
    out.insert(out.end(), {'D', 'X', 'T', '1'});
    for (int i = 0; i < 5; ++i) {
        Put32(out, 0); // bit count and masks
    }
    Put32(out, 0x1000); // a texture
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0);
    }
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    int threads = 1;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--threads") {
        threads = std::stoi(argv[2]);
        first = 3;
    }
    if (argc - first != 2) {
        std::cerr << "usage: pellisca-dxt1 [--threads N] IN.bmp OUT.dds\n";
        return 2;
    }
    try {
        const pellisca::Bitmap image = pellisca::LoadBmpFile(argv[first]);
        const std::vector<std::uint8_t> blocks = pellisca::EncodeDxt1(image, threads);
        pellisca::WriteFileAtomic(argv[first + 1], DdsFile(image.Width(), image.Height(), blocks));
    } catch (const std::exception& error) {
        std::cerr << "pellisca-dxt1: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
