// The preview as a user sees it, on the offscreen context at 1280 x 720:
// animated frames per second of the sample model (PelliscaSample.u beside
// the program) and of the largest real player mesh (TSkM of
// epiccustommodels.u, 424 vertices x 519 frames, from the shared test data),
// and the whole preview start of TSkM: read, convert, build and upload.
#include "BenchOffscreen.h"
#include "models/TModelo.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "preview/TPreview.h"
#include "render/OffscreenContext.h"
#include "render/OffscreenFramebuffer.h"
#include "render/SceneRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>

namespace pellisca {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

struct MeshSource {
    std::filesystem::path Folder;
    std::string Mesh;
    std::string Animation;
};

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

MeshSource Skaarj() {
    const char* shared = std::getenv("PELLISCA_SHARED");
    return {std::filesystem::path(shared ? shared : "../shared") / "testdata/playermesh",
            "epiccustommodels.TSkM", "Breath1"};
}

MeshSource Sample() {
    return {ProgramFolder(), "PelliscaSample.Sample", "RunSm"};
}

// The preview with the mesh loaded and its animation looping; false (the
// benchmark skipped) when the package or a context is missing.
bool Load(benchmark::State& state, const MeshSource& source, TPreview& preview) {
    const std::string package = source.Mesh.substr(0, source.Mesh.find('.'));
    if (!std::filesystem::exists(source.Folder / (package + ".u")) &&
        !std::filesystem::exists(source.Folder / (package + ".U"))) {
        state.SkipWithError((package + ".u not found in " + source.Folder.string()).c_str());
        return false;
    }
    HomeFolder::Set(source.Folder);
    TModelo model;
    model.Mesh = source.Mesh;
    model.Pitch = -90.0f;
    model.Presets.push_back({});
    try {
        preview.LoadObject(model);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    for (int i = 0; i < preview.animseq_selection.Count(); ++i) {
        if (preview.animseq_selection.Items[i] == source.Animation) {
            preview.animseq_selection.Selected = i;
            preview.AnimationChoice(i);
        }
    }
    return true;
}

void AnimatedFrames(benchmark::State& state, const MeshSource& source) {
    BenchOffscreen gl;
    if (!gl.Context) {
        state.SkipWithError(("no offscreen OpenGL context: " + gl.Problem).c_str());
        return;
    }
    SilentPrompt prompt;
    TPreview preview(prompt);
    if (!Load(state, source, preview)) {
        return;
    }
    const unsigned framebuffer = gl.Context->Framebuffer().Prepare(Width, Height);
    gl.Renderer->Render(preview.Scene, Width, Height, framebuffer);
    glFinish();
    for (auto _ : state) {
        preview.Scene.Advance(16.0);
        gl.Renderer->Render(preview.Scene, Width, Height, framebuffer);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(preview.Objeto.Frames.size());
    state.counters["triangles"] = static_cast<double>(preview.Objeto.Triangles.size());
}

void BM_AnimatedSampleMesh(benchmark::State& state) {
    AnimatedFrames(state, Sample());
}
BENCHMARK(BM_AnimatedSampleMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnimatedTSkM(benchmark::State& state) {
    AnimatedFrames(state, Skaarj());
}
BENCHMARK(BM_AnimatedTSkM)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read, convert, build the eight section meshes and upload every frame.
void BM_PreviewStartTSkM(benchmark::State& state) {
    BenchOffscreen gl;
    if (!gl.Context) {
        state.SkipWithError(("no offscreen OpenGL context: " + gl.Problem).c_str());
        return;
    }
    const unsigned framebuffer = gl.Context->Framebuffer().Prepare(Width, Height);
    for (auto _ : state) {
        SilentPrompt prompt;
        TPreview preview(prompt);
        if (!Load(state, Skaarj(), preview)) {
            return;
        }
        gl.Renderer->Render(preview.Scene, Width, Height, framebuffer);
        glFinish();
    }
}
BENCHMARK(BM_PreviewStartTSkM)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pellisca
