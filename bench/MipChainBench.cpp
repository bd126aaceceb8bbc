// One mapping of a texture against its whole mip chain, for both palette
// qualities. The chain's pixels are 4/3 of one level; MipChainRatio reports
// chain time over mapping time, measured side by side in each iteration.
#include "BenchImages.h"
#include "compiler/FineMipMaps.h"
#include "compiler/FinePalette.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace pellisca {
namespace {

struct TFixture {
    Bitmap Image;
    Palette Colours{};
    PaletteQuality Quality = PaletteQuality::Classic;
    int Levels = 1;
};

TFixture MakeFixture(const benchmark::State& state) {
    TFixture f;
    const int side = static_cast<int>(state.range(0));
    f.Quality = state.range(1) == 0 ? PaletteQuality::Classic : PaletteQuality::Fine;
    f.Image = bench::PhotoLike(side, side);
    const std::vector<PaletteEntry> entries = QuantizePalette({&f.Image}, 256, f.Quality);
    std::copy(entries.begin(), entries.end(), f.Colours.begin());
    f.Levels = FloorLog2(side) + 1;
    return f;
}

void Label(benchmark::State& state, const TFixture& f) {
    state.SetLabel(f.Quality == PaletteQuality::Classic ? "Classic" : "Fine");
}

void OneMapping(benchmark::State& state) {
    const TFixture f = MakeFixture(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapToPalette(f.Image, f.Colours, f.Quality));
    }
    Label(state, f);
}

void MipChain(benchmark::State& state) {
    const TFixture f = MakeFixture(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildMipMaps(f.Image, f.Levels, f.Colours, f.Quality));
    }
    Label(state, f);
}

void MipChainRatio(benchmark::State& state) {
    const TFixture f = MakeFixture(state);
    using Clock = std::chrono::steady_clock;
    Clock::duration mapping{}, chain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(MapToPalette(f.Image, f.Colours, f.Quality));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(BuildMipMaps(f.Image, f.Levels, f.Colours, f.Quality));
        const auto end = Clock::now();
        mapping += middle - start;
        chain += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mapping_us"] = std::chrono::duration<double, std::micro>(mapping).count() / n;
    state.counters["chain_us"] = std::chrono::duration<double, std::micro>(chain).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(chain).count() /
                              std::chrono::duration<double>(mapping).count();
    Label(state, f);
}

// Side, then 0 for Classic or 1 for Fine.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int quality : {0, 1}) {
        for (int side : {64, 256, 1024}) {
            b->Args({side, quality});
        }
    }
}

BENCHMARK(OneMapping)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(MipChain)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(MipChainRatio)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellisca
