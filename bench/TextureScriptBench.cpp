// Decoding texture mips by format, and reading every script object of the
// largest real code package (script/Engine.u, skipped when absent).
#include "packagelib/BlockCompression.h"
#include "packagelib/TUTObjectClassField.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureFormats.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

constexpr int kSide = 1024;

// The fixed seed gives the same bytes in every run, so timings can be compared. Each byte is the
// low 8 bits of one generated number.
std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// The argument is the texture format, which sets both the number of stored bytes and the depth of
// the bitmap. Both buffers are made before the loop and reused, so only the decoding is timed.
void BM_DecodeMip(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    const auto stored = RandomBytes(pellisca::StoredMipBytes(format, kSide, kSide));
    pellisca::TUTBitmap bitmap(kSide, pellisca::TextureFormatBitsPerPixel(format), kSide);
    for (auto _ : state) {
        pellisca::DecodeMipPixels(format, stored, bitmap);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    state.SetLabel("pixels of a 1024x1024 mip, format " + std::to_string(format));
}
BENCHMARK(BM_DecodeMip)->Arg(0)->Arg(3)->Arg(5)->Arg(7)->Arg(8)->Unit(benchmark::kMicrosecond);

// Without the environment variable the path is relative to the current directory, so the result
// depends on where the program is started.
std::filesystem::path EnginePackage() {
    const char* shared = std::getenv("PELLISCA_SHARED");
    const std::filesystem::path base = shared ? shared : "../shared";
    return base / "testdata" / "script" / "Engine.u";
}

void BM_ReadScriptObjects(benchmark::State& state) {
    const auto file = EnginePackage();
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("script/Engine.u of the shared test data is absent");
        return;
    }
    // Opened once, outside the timing; the passes below only read objects.
    pellisca::TUTPackage package(file);
    std::int64_t objects = 0;
    for (auto _ : state) {
        package.OpenStream();
        for (int i = 0; i < package.ExportCount(); ++i) {
            pellisca::TUTObject& object = package.GetExport(i)->GetObject();
            // Keeps the objects whose type derives from TUTObjectClassField. GetObject and this
            // test run for every export, so their cost is part of the timed pass even for those
            // passed over.
            if (dynamic_cast<pellisca::TUTObjectClassField*>(&object) == nullptr) {
                continue;
            }
            object.ReadObject(true);
            object.ReleaseObject();
            ++objects;
        }
        package.CloseStream();
    }
    // The count has grown over all the passes, so it is already the total and is not multiplied by
    // the iterations.
    state.SetItemsProcessed(objects);
    state.SetLabel("classes, functions, states, declarations of Engine.u");
}
BENCHMARK(BM_ReadScriptObjects)->Unit(benchmark::kMillisecond);

} // namespace
