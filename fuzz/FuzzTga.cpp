// libFuzzer target: any bytes into the TGA decoder, and a decoded image
// through the encoder and back. Errors are expected; crashes, hangs, huge
// allocations and out-of-bounds reads are not.
#include "FuzzImages.h"
#include "platform/Error.h"
#include "platform/TgaCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    static_cast<void>(pellisca::LooksLikeTga(bytes));
    try {
        const pellisca::Bitmap bitmap = pellisca::DecodeTga(bytes);
        pellisca::fuzz::CheckBitmap(bitmap);
        const pellisca::Bitmap back = pellisca::DecodeTga(pellisca::EncodeTga(bitmap));
        if (back.Pixels() != bitmap.Pixels()) {
            __builtin_trap();
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
