#include "BenchImages.h"
#include "editor/TextureEditor.h"
#include "editor/TextureEditorView.h"
#include "project/GeneratePalettes.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace pellisca {
namespace {

// One mouse move of a stroke on a 256 x 256 texture (the dabs along the way)
// and the redraw of the view's dirty rectangle. Arguments: tool, zoom, wire
// overlay.
void BrushDab(benchmark::State& state) {
    Bitmap image = bench::PhotoLike(256, 256);
    const Bitmap wire = bench::PhotoLike(256, 256, 9);
    std::shared_ptr<EditHistory> history;
    TextureEditor editor;
    editor.SetTarget(&image, &history);
    editor.State.Tool = static_cast<EditorTool>(state.range(0));
    editor.State.Colour = {200, 40, 10};
    const EditorViewSettings view{static_cast<int>(state.range(1)),
                                  static_cast<int>(state.range(2))};
    Bitmap shown;
    RenderEditorView(image, &wire, view, {}, shown);
    editor.MouseDown(128, 128);
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 256;
        const EditorChange change = editor.MouseMove(x, (x * 3) % 256);
        benchmark::DoNotOptimize(RenderEditorView(image, &wire, view, change.Changed, shown));
    }
}

// A project of 100 textures of 256 x 256 in ten skins.
struct StrokeProject {
    TModelo Model;
    std::unique_ptr<Project> Tree;
    std::vector<TObjetoTextura*> Textures;

    explicit StrokeProject(int mode) {
        Model.Prefix = "abc";
        Model.Name = "Bench";
        Model.AddPart("Body", 1, 0, 0, "%SKIN%%SECTION%", "%SKIN%%SECTION%%FACE%",
                      "%SKIN%%SECTION%T_%TEAM%", "%SKIN%%SECTION0%T_%TEAM%%FACE%");
        Tree = std::make_unique<Project>(Model, "/tmp/abcSkinsBench.plk");
        Tree->Options.ReducePalettes = mode;
        for (int i = 0; i < 100; ++i) {
            if (i % 10 == 0) {
                Tree->AddSkin("s" + std::to_string(i / 10), "Skin");
            }
            auto texture = std::make_unique<TObjetoTextura>();
            texture->Identifier = "face" + std::to_string(i);
            texture->Description = "< Default >face" + std::to_string(i);
            texture->Bitmap = bench::PhotoLike(256, 256, static_cast<unsigned>(i + 1));
            Textures.push_back(texture.get());
            Tree->Root().Children().back()->FindSection(1)->AddTexture(std::move(texture));
        }
    }
};

// The end of a stroke: the stroke's dabs on one texture, then the palette
// regeneration of the whole project with the cache of the earlier runs.
// Arguments: palette mode, brightness.
void StrokeEnd(benchmark::State& state) {
    StrokeProject project(static_cast<int>(state.range(0)));
    project.Tree->Options.Brightness = static_cast<int>(state.range(1));
    SilentPrompt prompt;
    PaletteCache cache;
    GeneratePalettes(*project.Tree, prompt, &cache);
    TObjetoTextura& texture = *project.Textures[37];
    TextureEditor editor;
    editor.SetTarget(&texture.Bitmap, &texture.History);
    std::uint8_t shade = 0;
    for (auto _ : state) {
        editor.State.Colour = {++shade, 100, 50};
        editor.MouseDown(40, 40);
        editor.MouseMove(60, 50);
        editor.MouseUp(80, 60);
        texture.Modified = true;
        GeneratePalettes(*project.Tree, prompt, &cache);
    }
}

BENCHMARK(BrushDab)
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 4, 50})
    ->Args({1, 4, 50})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StrokeEnd)->Args({0, 50})->Args({0, 70})->Args({1, 50})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
