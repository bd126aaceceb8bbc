// Cost of writing a texture package of 100 textures of 256 x 256: mapping the
// full-size image onto its palette once, the whole mip chain, and the package
// (chains, bodies and file layout in memory, then the file itself).

#include "BenchImages.h"
#include "imaging/MipMaps.h"
#include "imaging/OctreeQuantizer.h"
#include "imaging/PaletteMapper.h"
#include "platform/AtomicFile.h"
#include "writers/UtxWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace pellisca {
namespace {

constexpr int kSide = 256;
constexpr int kTextures = 100;

Palette PaletteOf(const Bitmap& image) {
    const auto entries = QuantizePalette({&image}, 256);
    Palette palette{};
    for (std::size_t i = 0; i < entries.size() && i < palette.size(); ++i) {
        palette[i] = entries[i];
    }
    return palette;
}

struct TInputs {
    std::vector<Bitmap> Images;
    std::vector<Palette> Palettes;
};

const TInputs& Inputs() {
    static const TInputs inputs = [] {
        TInputs out;
        for (int i = 0; i < kTextures; ++i) {
            out.Images.push_back(bench::PhotoLike(kSide, kSide, static_cast<unsigned>(i + 1)));
            out.Palettes.push_back(PaletteOf(out.Images.back()));
        }
        return out;
    }();
    return inputs;
}

// The full-size image mapped once: the floor the mip chain is measured against.
void BM_MapFullSize(benchmark::State& state) {
    const auto& in = Inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapToPalette(in.Images[i], in.Palettes[i]));
        i = (i + 1) % in.Images.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapFullSize)->Unit(benchmark::kMillisecond);

// Nine levels, each halved from the true-colour level above and mapped once.
void BM_BuildMipChain(benchmark::State& state) {
    const auto& in = Inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildMipMaps(in.Images[i], 9, in.Palettes[i]));
        i = (i + 1) % in.Images.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildMipChain)->Unit(benchmark::kMillisecond);

// One package of 100 textures in one skin, one palette each; per texture.
void BM_WritePackage(benchmark::State& state) {
    const auto& in = Inputs();
    const auto file = std::filesystem::temp_directory_path() / "pellisca-utx-bench.utx";
    for (auto _ : state) {
        TUtxWriter writer("BenchSkins");
        const auto group = writer.AddGroup("bnch");
        for (int t = 0; t < kTextures; ++t) {
            const auto& image = in.Images[static_cast<std::size_t>(t)];
            const auto& palette = in.Palettes[static_cast<std::size_t>(t)];
            const TMipMaps mips = BuildMipMaps(image, 9, palette);
            const auto ref =
                writer.AddPalette(group, "Palette" + std::to_string(t + 1), mips.Entries);
            writer.AddTexture(group, "bnch" + std::to_string(t),
                              {ref, mips.Mips, MipZeroColor(image, palette), false});
        }
        AtomicFileWriter out(file);
        writer.WriteTo(out, {});
        out.Commit();
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kTextures);
}
BENCHMARK(BM_WritePackage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
