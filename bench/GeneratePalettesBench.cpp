/*
 * Times palette generation on a project of synthetic 256 x 256 textures, built in memory before
 * the timing starts. One benchmark generates everything without a cache. The other two fill a
 * cache with an untimed first run and then time repeated runs with it, either after a change to
 * one texture or after none. The cache has to outlive the loop, since each timed run relies on
 * what the earlier ones left in it.
 */
#include "BenchImages.h"
#include "project/GeneratePalettes.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace pellisca {
namespace {

// A model with one plain section and a project of `count` 256 x 256 textures,
// ten skins of count / 10 textures.
struct BenchProject {
    TModelo Model;
    std::unique_ptr<Project> Tree;
    // Non-owning pointers in creation order, used to reach a texture without walking the tree,
    // which owns them.
    std::vector<TObjetoTextura*> Textures;

    BenchProject(int count, int mode) {
        Model.Prefix = "abc";
        Model.Name = "Bench";
        Model.AddPart("Body", 1, 0, 0, "%SKIN%%SECTION%", "%SKIN%%SECTION%%FACE%",
                      "%SKIN%%SECTION%T_%TEAM%", "%SKIN%%SECTION0%T_%TEAM%%FACE%");
        Tree = std::make_unique<Project>(Model, "/tmp/abcSkinsBench.plk");
        Tree->Options.ReducePalettes = mode;
        for (int i = 0; i < count; ++i) {
            // Every tenth texture starts a new skin, so 400 textures make 40 skins of ten. It also
            // holds for i = 0, so there is a last child to take below.
            if (i % 10 == 0) {
                Tree->AddSkin("s" + std::to_string(i / 10), "Skin");
            }
            ProjectNode& skin = *Tree->Root().Children().back();
            auto texture = std::make_unique<TObjetoTextura>();
            texture->Identifier = "face" + std::to_string(i);
            texture->Description = "< Default >face" + std::to_string(i);
            texture->Bitmap = bench::PhotoLike(256, 256, static_cast<unsigned>(i + 1));
            // Must come before the move in the next statement, which empties the local unique_ptr.
            Textures.push_back(texture.get());
            skin.FindSection(1)->AddTexture(std::move(texture));
        }
    }
};

// Timed by the wall clock, because the library's default processor time covers only the main
// thread and would miss the work of others in the runs with 8 threads.
void FullGeneration(benchmark::State& state) {
    BenchProject project(100, static_cast<int>(state.range(0)));
    project.Tree->Options.Brightness = static_cast<int>(state.range(1));
    project.Tree->Options.Saturation = static_cast<int>(state.range(2));
    SilentPrompt prompt;
    for (auto _ : state) {
        GeneratePalettes(*project.Tree, prompt, nullptr, static_cast<int>(state.range(3)));
    }
}

// Arguments: texture count, brightness.
void RegenerateOneChanged(benchmark::State& state) {
    BenchProject project(static_cast<int>(state.range(0)), 0);
    project.Tree->Options.Brightness = static_cast<int>(state.range(1));
    SilentPrompt prompt;
    PaletteCache cache;
    GeneratePalettes(*project.Tree, prompt, &cache);
    // Picks a texture inside the list rather than at an end: index 3 of 10, 37 of 100 or 150 of
    // 400.
    TObjetoTextura& painted = *project.Textures[project.Textures.size() * 3 / 8];
    std::uint8_t value = 0;
    for (auto _ : state) {
        // The counter wraps from 255 to 0, so consecutive iterations always write different
        // values.
        painted.Bitmap.Pixels()[1000] = ++value; // a paint stroke
        // The byte was written straight into the pixels, so the texture is told of the change
        // before the next run.
        painted.BitmapChanged();
        GeneratePalettes(*project.Tree, prompt, &cache);
    }
}

// Arguments: texture count, palette mode.
void RegenerateNothingChanged(benchmark::State& state) {
    BenchProject project(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SilentPrompt prompt;
    PaletteCache cache;
    GeneratePalettes(*project.Tree, prompt, &cache);
    for (auto _ : state) {
        GeneratePalettes(*project.Tree, prompt, &cache);
    }
}

// Arguments: palette mode, brightness, saturation, threads.
BENCHMARK(FullGeneration)
    ->Args({0, 50, 50, 1})
    ->Args({2, 50, 50, 1})
    ->Args({0, 70, 30, 1})
    ->Args({2, 70, 30, 1})
    ->Args({0, 70, 70, 1})
    ->Args({0, 50, 50, 8})
    ->Args({1, 50, 50, 8})
    ->Args({0, 70, 70, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RegenerateOneChanged)
    ->Args({10, 50})
    ->Args({100, 50})
    ->Args({400, 50})
    ->Args({100, 70})
    ->Args({400, 70})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RegenerateNothingChanged)
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Args({400, 2})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellisca
