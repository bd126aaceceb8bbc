// libFuzzer target: any bytes opened as a ZIP archive, every entry listed
// and read into memory. Errors are expected; crashes, hangs, huge
// allocations and out-of-bounds reads are not.
#include "FuzzScratch.h"
#include "platform/Error.h"
#include "platform/ZipArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = pellisca::fuzz::WriteScratch("Fuzz.zip", {data, size});
    try {
        for (const std::string& name : pellisca::ZipArchive::List(file)) {
            try {
                // A small limit: the fuzzer's inputs are small, their claims are not.
                static_cast<void>(pellisca::ZipArchive::ReadEntry(file, name, 16u << 20));
            } catch (const pellisca::PelliscaError&) {
            }
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
