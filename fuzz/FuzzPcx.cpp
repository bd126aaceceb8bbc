// libFuzzer target: any bytes into the PCX decoder, and a decoded image
// through the encoder and back. Errors are expected; crashes, hangs, huge
// allocations and out-of-bounds reads are not.
#include "FuzzImages.h"
#include "platform/Error.h"
#include "platform/PcxCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    static_cast<void>(pellisca::LooksLikePcx(bytes));
    try {
        const pellisca::Bitmap bitmap = pellisca::DecodePcx(bytes);
        pellisca::fuzz::CheckBitmap(bitmap);
        // Alpha is dropped by the encoder, so only 8 and 24 bits come back whole.
        if (bitmap.BitsPerPixel() != 32) {
            const pellisca::Bitmap back = pellisca::DecodePcx(pellisca::EncodePcx(bitmap));
            if (back.Pixels() != bitmap.Pixels()) {
                __builtin_trap();
            }
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
