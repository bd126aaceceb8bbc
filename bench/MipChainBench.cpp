// One mapping of a texture against its whole mip chain, for both palette
// qualities. The chain's pixels are 4/3 of one level; MipChainRatio reports
// chain time over mapping time, measured side by side in each iteration as
// this thread's processor time (steadier than the clock on a busy machine).
#include "BenchImages.h"
#include "imaging/FineMipMaps.h"
#include "imaging/FinePalette.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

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

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void MipChainRatio(benchmark::State& state) {
    const TFixture f = MakeFixture(state);
    double mapping = 0, chain = 0; // seconds
    for (auto _ : state) {
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(MapToPalette(f.Image, f.Colours, f.Quality));
        const double middle = ThreadSeconds();
        benchmark::DoNotOptimize(BuildMipMaps(f.Image, f.Levels, f.Colours, f.Quality));
        const double end = ThreadSeconds();
        mapping += middle - start;
        chain += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mapping_us"] = mapping * 1e6 / n;
    state.counters["chain_us"] = chain * 1e6 / n;
    state.counters["ratio"] = chain / mapping;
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
