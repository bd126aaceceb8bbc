// The preview's model building on the largest real player mesh (TSkM of
// epiccustommodels.u: 424 vertices, 519 frames) and on the model made from
// the largest model file (Commando, 700 frames) when the shared test data is
// present (PELLISCA_SHARED, else ../shared): package open, mesh read,
// conversion and the eight section meshes, as at every preview start.

#include "ModelFileCompile.h"
#include "mesh/PackageMeshConversion.h"
#include "models/ModelFileReader.h"
#include "models/TModelo.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "preview/BuildMesh.h"
#include "preview/TPreview.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace pellisca {
namespace {

// Points the home folder at the package's folder; false when it is absent.
bool UseSharedPackage(benchmark::State& state) {
    const char* shared = std::getenv("PELLISCA_SHARED");
    const std::filesystem::path folder =
        std::filesystem::path(shared ? shared : "../shared") / "testdata/playermesh";
    if (!std::filesystem::exists(folder / "epiccustommodels.u")) {
        state.SkipWithError("playermesh/epiccustommodels.u not in the shared test data");
        return false;
    }
    HomeFolder::Set(folder);
    return true;
}

TModelo SkaarjModel() {
    TModelo model;
    model.Name = "Skaarj";
    model.Mesh = "epiccustommodels.TSkM";
    return model;
}

void ConvertAndBuildTSkM(benchmark::State& state) {
    if (!UseSharedPackage(state)) {
        return;
    }
    const TModelo model = SkaarjModel();
    SilentPrompt prompt;
    TObjeto3D objeto;
    for (auto _ : state) {
        if (!ConvertPackageMesh(objeto, model, {}, prompt)) {
            state.SkipWithError("TSkM not converted");
            return;
        }
        for (int material = 0; material < TScene::ActorCount; ++material) {
            auto mesh = BuildSectionMesh(objeto, material);
            benchmark::DoNotOptimize(mesh);
        }
    }
}
BENCHMARK(ConvertAndBuildTSkM)->Unit(benchmark::kMillisecond);

// The same through the preview: the actors get their meshes and animations.
void LoadObjectTSkM(benchmark::State& state) {
    if (!UseSharedPackage(state)) {
        return;
    }
    const TModelo model = SkaarjModel();
    SilentPrompt prompt;
    TPreview preview(prompt);
    for (auto _ : state) {
        preview.LoadObject(model);
        benchmark::DoNotOptimize(preview.Scene.Actor(1).Mesh().Targets.data());
    }
}
BENCHMARK(LoadObjectTSkM)->Unit(benchmark::kMillisecond);

// The largest model file, Commando_d.3d with its 700 frames, made into a
// packed model once; then its preview start: the mesh file read from the
// .plkez, converted and built into the eight section meshes.
void LoadObjectCommandoModel(benchmark::State& state) {
    const char* shared = std::getenv("PELLISCA_SHARED");
    const std::filesystem::path source =
        std::filesystem::path(shared ? shared : "../shared") / "testdata/meshsrc/Commando_d.3d";
    if (!std::filesystem::exists(source)) {
        state.SkipWithError("meshsrc/Commando_d.3d not in the shared test data");
        return;
    }
    const auto home = std::filesystem::temp_directory_path() /
                      ("pellisca-preview-start-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    HomeFolder::Set(home);
    SilentPrompt prompt(true);
    const auto result = bench::CompileModelFile(source, home, prompt);
    const auto ini = ReadModelFileIni(result.ModelFile);
    const std::unique_ptr<TModelo> model = ini ? ReadModel(*ini, result.ModelFile) : nullptr;
    if (!model) {
        state.SkipWithError("the compiled Commando model cannot be read");
    } else {
        TPreview preview(prompt);
        for (auto _ : state) {
            preview.LoadObject(*model);
            benchmark::DoNotOptimize(preview.Scene.Actor(1).Mesh().Targets.data());
        }
        state.counters["frames"] = static_cast<double>(preview.Objeto.Frames.size());
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(LoadObjectCommandoModel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
