// libFuzzer target: any bytes read as a model file, plain (.plke) or, when
// they start like a ZIP archive, packed (.plkez, its wire bitmaps read from
// the archive). Errors are expected; crashes, hangs, huge allocations and
// out-of-bounds reads are not.
#include "FuzzImages.h"
#include "FuzzScratch.h"
#include "models/ModelFileReader.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool homeSet = [] {
        pellisca::HomeFolder::Set(pellisca::fuzz::ScratchFolder());
        return true;
    }();
    static_cast<void>(homeSet);
    const bool packed = size >= 2 && data[0] == 'P' && data[1] == 'K';
    const auto file =
        pellisca::fuzz::WriteScratch(packed ? "Fuzz.plkez" : "Fuzz.plke", {data, size});
    try {
        const auto ini = pellisca::ReadModelFileIni(file);
        if (ini) {
            const auto model = pellisca::ReadModel(*ini, file);
            if (model) {
                for (const auto& item : model->Parts) {
                    static_cast<void>(pellisca::DescribePart(item.Part));
                    if (item.Part.Wire) {
                        pellisca::fuzz::CheckBitmap(*item.Part.Wire);
                    }
                }
            }
        }
    } catch (const pellisca::PelliscaError&) {
    }
    return 0;
}
