// libFuzzer target: any bytes into the BMP decoder. Errors are expected;
// crashes, hangs, leaks and out-of-bounds reads are not.
#include "platform/BmpCodec.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const pellisca::Bitmap bitmap = pellisca::DecodeBmp({data, size});
        // Touch every pixel so a short buffer would show.
        unsigned sum = 0;
        for (std::uint8_t p : bitmap.Pixels()) {
            sum += p;
        }
        if (bitmap.Pixels().size() !=
            static_cast<std::size_t>(bitmap.Stride()) * static_cast<std::size_t>(bitmap.Height())) {
            __builtin_trap();
        }
        static_cast<void>(sum);
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
