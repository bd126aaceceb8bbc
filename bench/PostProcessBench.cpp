// The brightness and saturation post-process of one 256 x 256 texture: the
// table-driven form against the pixel engine it must match byte for byte.
#include "BenchImages.h"
#include "imaging/ColorAdjust.h"

#include <benchmark/benchmark.h>

namespace {

using pellisca::Bitmap;

constexpr int Side = 256;

// Times one brightness and saturation pair passed as function pointers, so both forms run through
// the same loop with the same image and settings. The order is fixed: saturation works on the
// output of brightness.
void Run(benchmark::State& state, void (*brightness)(Bitmap&, int),
         void (*saturation)(Bitmap&, int)) {
    const Bitmap source = pellisca::bench::PhotoLike(Side, Side);
    const int b = static_cast<int>(state.range(0));
    const int s = static_cast<int>(state.range(1));
    Bitmap image = source;
    brightness(image, b); // builds any tables once
    saturation(image, s);
    for (auto _ : state) {
        // Both adjustments change the image in place, so each iteration must start from a fresh
        // copy or it would adjust an already adjusted picture. The copy is kept out of the timing.
        state.PauseTiming();
        image = source;
        state.ResumeTiming();
        brightness(image, b);
        saturation(image, s);
        benchmark::DoNotOptimize(image.Pixels().data());
    }
    // The inverted rate gives time per pixel: an iteration of 65.536 microseconds over 65,536
    // pixels shows as 1 ns.
    state.counters["per_pixel"] = benchmark::Counter(static_cast<double>(Side * Side),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_PostProcess(benchmark::State& state) {
    Run(state, pellisca::AdjustBrightness, pellisca::AdjustSaturation);
}

void BM_PostProcessReference(benchmark::State& state) {
    Run(state, pellisca::AdjustBrightnessReference, pellisca::AdjustSaturationReference);
}

// Each pair is brightness, then saturation, matching range(0) and range(1) in Run.
void Settings(benchmark::internal::Benchmark* b) {
    b->Args({70, 70})->Args({30, 30})->Args({70, 50})->Args({50, 70})->Unit(
        benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_PostProcess)->Apply(Settings);
BENCHMARK(BM_PostProcessReference)->Apply(Settings);
