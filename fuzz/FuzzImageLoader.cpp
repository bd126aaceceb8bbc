// libFuzzer target: any bytes into the image loader, which picks the format
// by content (PNG, JPEG, GIF, BMP, PCX, TGA). The name carries no known
// extension, so TGA is taken only by its header. Errors are expected;
// crashes, hangs, huge allocations and out-of-bounds reads are not.
#include "FuzzImages.h"
#include "platform/Error.h"
#include "platform/ImageLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    static_cast<void>(pellisca::DetectImageFormat(bytes, "Fuzz.img"));
    try {
        pellisca::fuzz::CheckBitmap(pellisca::DecodeImage(bytes, "Fuzz.img"));
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
