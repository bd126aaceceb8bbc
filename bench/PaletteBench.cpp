/*
 * Times palette building and pixel mapping separately and together, for the classic quantizer, and
 * separately for the fine one. Each benchmark makes one square test image before its loop, with
 * the side taken from the benchmark argument, so image creation is not timed. The mapping
 * benchmarks pass the quantizer's entry list through ToPalette first, because the mappers take a
 * Palette. Items are pixels, which makes the rates at both sizes comparable.
 */
#include "BenchImages.h"
#include "imaging/FinePalette.h"
#include "imaging/OctreeQuantizer.h"
#include "imaging/PaletteMapper.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace pellisca {
namespace {

// Entries past the end of a short list stay zero, since the palette is value-initialised. The copy
// has no bound check, so the list must not hold more entries than Palette does; the callers here
// ask for 256.
Palette ToPalette(const std::vector<PaletteEntry>& entries) {
    Palette palette{};
    std::copy(entries.begin(), entries.end(), palette.begin());
    return palette;
}

void QuantizeOnly(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Bitmap image = bench::PhotoLike(side, side);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QuantizePalette({&image}, 256, 8));
    }
    // One item per pixel: side 256 counts 65,536 items an iteration, side 1024 counts 1,048,576.
    state.SetItemsProcessed(state.iterations() * side * side);
}

void MapOnly(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Bitmap image = bench::PhotoLike(side, side);
    // Built before the loop, so that only the mapping is timed.
    const Palette palette = ToPalette(QuantizePalette({&image}, 256, 8));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapToPalette(image, palette));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void QuantizeAndMap(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Bitmap image = bench::PhotoLike(side, side);
    for (auto _ : state) {
        // Rebuilt in every iteration, so the time covers quantizing, the copy into a Palette and
        // mapping.
        const Palette palette = ToPalette(QuantizePalette({&image}, 256, 8));
        benchmark::DoNotOptimize(MapToPalette(image, palette));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

// The same with the Fine palette quality.
void FineQuantizeOnly(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Bitmap image = bench::PhotoLike(side, side);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FinePalette({&image}, 256));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void FineMapOnly(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Bitmap image = bench::PhotoLike(side, side);
    const Palette palette = ToPalette(FinePalette({&image}, 256));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapToPaletteFine(image, palette));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

BENCHMARK(FineQuantizeOnly)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(FineMapOnly)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(QuantizeOnly)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(MapOnly)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(QuantizeAndMap)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
