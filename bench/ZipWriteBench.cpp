// Writing a packed model's eight wire bitmaps (32 KB of 4-bit pixels each,
// one grey nibble broken by white lines) at level 9: one compressing thread
// against one per processor.

#include "platform/ZipArchive.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace pellisca {
namespace {

std::vector<std::uint8_t> WireLike(unsigned seed) {
    std::vector<std::uint8_t> data(32 * 1024, 0x77);
    std::mt19937 random(seed);
    // Lines of white pixels across and down a 256x256 bitmap.
    for (int line = 0; line < 40; ++line) {
        const auto row = random() % 256;
        const auto from = random() % 128;
        for (auto x = from; x < from + random() % 128; ++x) {
            data[row * 128 + x] = 0xFF;
        }
        const auto column = random() % 128;
        for (auto y = random() % 128; y < 256; y += 1 + random() % 3) {
            data[y * 128 + column] = static_cast<std::uint8_t>(data[y * 128 + column] | 0xF0);
        }
    }
    return data;
}

void WriteWires(benchmark::State& state) {
    std::vector<ZipEntry> entries;
    for (unsigned i = 0; i < 8; ++i) {
        entries.push_back({"FooWire" + std::to_string(i + 1) + ".bmp", WireLike(i), 9});
    }
    const auto archive = std::filesystem::temp_directory_path() /
                         ("pellisca-zip-write-bench-" + std::to_string(::getpid()) + ".plkez");
    const ZipWriteOptions options{static_cast<unsigned>(state.range(0)), std::nullopt};
    for (auto _ : state) {
        ZipArchive::Write(archive, entries, options);
    }
    state.SetLabel(state.range(0) == 0 ? "one thread per processor" : "one thread");
    std::error_code ec;
    std::filesystem::remove(archive, ec);
}
BENCHMARK(WriteWires)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pellisca
