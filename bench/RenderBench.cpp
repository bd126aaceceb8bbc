// Frames per second of the preview's scene at 1280 x 720 on the offscreen
// context, with animated synthetic meshes the size of the sample model and of
// the largest player mesh, and the cost of uploading all frames of the
// latter.
#include "BenchOffscreen.h"
#include "platform/Bitmap.h"
#include "render/OffscreenContext.h"
#include "render/OffscreenFramebuffer.h"
#include "render/Scene.h"
#include "render/SceneRenderer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <epoxy/gl.h>
#include <memory>
#include <numbers>
#include <string>

namespace {

using namespace pellisca;

constexpr int Width = 1280;
constexpr int Height = 720;

// A breathing tube of rings x slices vertices (radius about 500 around the
// origin), 2 x slices x (rings - 1) triangles, each frame a step of the wave.
TMorphMesh Tube(int rings, int slices, int frames) {
    TMorphMesh mesh;
    const float pi = std::numbers::pi_v<float>;
    for (int f = 0; f < frames; ++f) {
        TMorphTarget target;
        target.Name = "Frame" + std::to_string(f);
        const float phase = 2.0f * pi * static_cast<float>(f) / static_cast<float>(frames);
        for (int r = 0; r < rings; ++r) {
            const float t = static_cast<float>(r) / static_cast<float>(rings - 1);
            const float radius = 300.0f * (1.0f + 0.1f * std::sin(phase + 6.0f * t));
            for (int s = 0; s < slices; ++s) {
                const float a = 2.0f * pi * static_cast<float>(s) / static_cast<float>(slices);
                target.Vertices.push_back(
                    {radius * std::cos(a), 1000.0f * t - 500.0f, radius * std::sin(a)});
                target.Normals.push_back({std::cos(a), 0.0f, std::sin(a)});
            }
        }
        mesh.Targets.push_back(std::move(target));
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            mesh.TexCoords.push_back({static_cast<float>(s) / static_cast<float>(slices),
                                      static_cast<float>(r) / static_cast<float>(rings - 1), 0});
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            const int a = r * slices + s, b = r * slices + (s + 1) % slices;
            const int c = a + slices, d = b + slices;
            for (const std::array<int, 3> corners : {std::array<int, 3>{a, b, d}, {a, d, c}}) {
                mesh.Faces.push_back({corners, corners, corners});
            }
        }
    }
    return mesh;
}

// A 256 x 256 paletted texture of stripes.
Bitmap Stripes() {
    Bitmap image(256, 256, 8);
    for (int i = 0; i < 256; ++i) {
        image.Colors()[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 128,
                             0};
    }
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            image.Row(y)[x] = static_cast<std::uint8_t>((x / 8 + y / 16) * 17);
        }
    }
    return image;
}

// The mesh split over two textured, looping section actors, the talk sprite
// shown, the clock running.
void Populate(TScene& scene, const TMorphMesh& mesh) {
    TMorphMesh halves[2] = {mesh, mesh};
    const std::size_t half = mesh.Faces.size() / 2;
    halves[0].Faces.resize(half);
    halves[1].Faces.erase(halves[1].Faces.begin(), halves[1].Faces.begin() + half);
    const Bitmap stripes = Stripes();
    for (int n = 1; n <= 2; ++n) {
        TActor& actor = scene.Actor(n);
        actor.SetMesh(std::move(halves[n - 1]));
        actor.Material.TextureEnabled = true;
        actor.Material.Texture.Assign(stripes);
        actor.Material.Mode = TextureMode::Modulate;
        actor.Animations = {{"All", 0, actor.FrameCount() - 1}};
        actor.Mode = AnimationMode::Loop;
        actor.FrameInterval = 50;
        actor.SwitchToAnimation(0);
    }
    scene.HUD.Visible = true;
    scene.HUD.Image.Assign(stripes);
    scene.Clock.Enabled = true;
}

void AnimatedFrames(benchmark::State& state, const TMorphMesh& mesh) {
    BenchOffscreen gl;
    if (!gl.Context) {
        state.SkipWithError(("no offscreen OpenGL context: " + gl.Problem).c_str());
        return;
    }
    TScene scene;
    Populate(scene, mesh);
    const unsigned framebuffer = gl.Context->Framebuffer().Prepare(Width, Height);
    gl.Renderer->Render(scene, Width, Height, framebuffer); // uploads
    glFinish();
    for (auto _ : state) {
        scene.Advance(16.0);
        gl.Renderer->Render(scene, Width, Height, framebuffer);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(mesh.Faces.size());
    state.counters["frames"] = static_cast<double>(mesh.Targets.size());
    state.SetLabel(gl.Context->Renderer());
}

// The sample model: about 1000 triangles, 30 frames.
void BM_AnimatedSampleSized(benchmark::State& state) {
    AnimatedFrames(state, Tube(21, 25, 30));
}
BENCHMARK(BM_AnimatedSampleSized)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest player mesh: about 424 vertices, 519 frames, 800 triangles.
void BM_AnimatedLargestPlayerSized(benchmark::State& state) {
    AnimatedFrames(state, Tube(18, 24, 519));
}
BENCHMARK(BM_AnimatedLargestPlayerSized)->Unit(benchmark::kMillisecond)->UseRealTime();

// SetMesh of all 519 frames and the first Render that uploads them.
void BM_UploadLargestPlayerSized(benchmark::State& state) {
    BenchOffscreen gl;
    if (!gl.Context) {
        state.SkipWithError(("no offscreen OpenGL context: " + gl.Problem).c_str());
        return;
    }
    const TMorphMesh mesh = Tube(18, 24, 519);
    TScene scene;
    Populate(scene, mesh);
    const unsigned framebuffer = gl.Context->Framebuffer().Prepare(Width, Height);
    for (auto _ : state) {
        state.PauseTiming();
        TMorphMesh copy = mesh;
        state.ResumeTiming();
        scene.Actor(1).SetMesh(std::move(copy));
        gl.Renderer->Render(scene, Width, Height, framebuffer);
        glFinish();
    }
    state.counters["uploads"] = static_cast<double>(gl.Renderer->MeshUploads());
}
BENCHMARK(BM_UploadLargestPlayerSized)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
