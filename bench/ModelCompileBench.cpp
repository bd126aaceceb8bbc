// Compiling the largest real player mesh into a packed model (TSkM of
// epiccustommodels.u: 424 vertices, 519 frames) when the shared test data is
// present (PELLISCA_SHARED, else ../shared): the mesh read from its package,
// converted, its wire bitmaps drawn and everything packed into a .plkez;
// then the writer alone on the converted mesh, and the external Commando pair
// with its mesh file.

#include "ModelFileCompile.h"
#include "modelcompiler/ExternalMeshFile.h"
#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/PackageModelCompile.h"
#include "modelcompiler/PackageScan.h"
#include "platform/Prompt.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace pellisca {
namespace {

std::filesystem::path SharedFile(const char* relative) {
    const char* shared = std::getenv("PELLISCA_SHARED");
    return std::filesystem::path(shared ? shared : "../shared") / "testdata" / relative;
}

// A home folder of the benchmark's own, removed at the end.
class BenchHome {
public:
    BenchHome()
        : path_(std::filesystem::temp_directory_path() /
                ("pellisca-model-compile-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~BenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const TMeshItem* FindEntry(const TPackageScan& scan, const std::string& mesh) {
    for (const auto& entry : scan.Entries) {
        if (entry.MeshName == mesh) {
            return &entry;
        }
    }
    return nullptr;
}

// TSkM's scan entry in epiccustommodels.u; nothing (the benchmark skipped)
// when the shared test data lacks it.
std::optional<TMeshItem> TSkMEntry(benchmark::State& state, const std::filesystem::path& package) {
    if (!std::filesystem::exists(package)) {
        state.SkipWithError("playermesh/epiccustommodels.u not in the shared test data");
        return std::nullopt;
    }
    const TPackageScan scan = ScanPackage(package, false);
    const TMeshItem* entry = FindEntry(scan, "TSkM");
    if (!entry) {
        state.SkipWithError("TSkM not found in epiccustommodels.u");
        return std::nullopt;
    }
    return *entry;
}

void CompileTSkMPacked(benchmark::State& state) {
    const auto package = SharedFile("playermesh/epiccustommodels.u");
    const std::optional<TMeshItem> entry = TSkMEntry(state, package);
    if (!entry) {
        return;
    }
    BenchHome home;
    SilentPrompt prompt(true);
    PackageCompileOptions options;
    options.Home = home.Path();
    for (auto _ : state) {
        auto model = LoadPackageModel(package, *entry, prompt);
        auto result = CompilePackageModel(model, options, prompt);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CompileTSkMPacked)->Unit(benchmark::kMillisecond);

// The writer's own share: wires, the model file's lines and the archive.
void WriteTSkMPacked(benchmark::State& state) {
    const auto package = SharedFile("playermesh/epiccustommodels.u");
    const std::optional<TMeshItem> entry = TSkMEntry(state, package);
    if (!entry) {
        return;
    }
    BenchHome home;
    SilentPrompt prompt(true);
    PackageCompileOptions options;
    options.Home = home.Path();
    auto model = LoadPackageModel(package, *entry, prompt);
    auto objeto = PackageCompileObjeto(model, options);
    auto input = PackageCompileInput(model, options);
    for (auto _ : state) {
        auto result = WriteModelExtension(objeto, input, prompt);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(WriteTSkMPacked)->Unit(benchmark::kMillisecond);

// The largest model source file: the Commando pair (1.8 MB of frames), as
// make-model does it: every one of its 700 frames goes into the mesh file
// packed with the model.
void CompileCommandoPacked(benchmark::State& state) {
    auto file = SharedFile("meshsrc/Commando_d.3d");
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("meshsrc/Commando_d.3d not in the shared test data");
        return;
    }
    BenchHome home;
    SilentPrompt prompt(true);
    for (auto _ : state) {
        auto result = bench::CompileModelFile(file, home.Path(), prompt);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CompileCommandoPacked)->Unit(benchmark::kMillisecond);

// The mesh file's own share: Commando's 700 frames into a mesh package.
void BuildCommandoMeshFile(benchmark::State& state) {
    auto file = SharedFile("meshsrc/Commando_d.3d");
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("meshsrc/Commando_d.3d not in the shared test data");
        return;
    }
    SilentPrompt prompt(true);
    auto info = ReadExternalModelInformation(file, prompt);
    TObjeto3D objeto;
    ReadExternalMesh(info, 0, objeto, prompt);
    for (auto _ : state) {
        auto bytes = BuildExternalMeshFile(objeto, "Commando");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BuildCommandoMeshFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
