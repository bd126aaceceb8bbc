// The one-step set-up over a System folder like the game's: 100 package
// definition files, 20 player classes among them (two in each of ten
// packages, the rest voices and mutators), small meshes so that the time is
// the scan, the class defaults, the compile, the wires and the packing.

#include "fixtures/TempDir.h"
#include "modelcompiler/MakeAllModels.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

using namespace pellisca;

// kPlayerPackages must not exceed kDefinitions: the packages with players are the first ones of
// the same loop, and the benchmark expects the full product of models.
constexpr int kDefinitions = 100;
constexpr int kPlayerPackages = 10;
constexpr int kClassesPerPackage = 2;

// Writes a .u package and a .int definition file of the same base name for each definition. Pkg0
// to Pkg9 get two meshes and two player classes each; Pkg10 to Pkg99 get only the voice class.
void WriteFolder(const test::TempDir& dir) {
    for (int n = 0; n < kDefinitions; ++n) {
        const std::string name = "Pkg" + std::to_string(n);
        test::MeshPackageBuilder b;
        test::PackageBuilder& p = b.Package();
        std::string definition = "[Public]\r\n";
        const int players = n < kPlayerPackages ? kClassesPerPackage : 0;
        std::vector<std::int32_t> meshes;
        for (int c = 0; c < players; ++c) {
            meshes.push_back(b.AddLodMesh(name + "Mesh" + std::to_string(c), test::TwoFrameMesh(),
                                          test::ThreeFaceLod()));
        }
        // A second loop, since each class refers to its mesh by the number AddLodMesh returned in
        // the first.
        for (int c = 0; c < players; ++c) {
            const std::string cls = "TPlayer" + std::to_string(c);
            test::AddPlayerClass(p, cls,
                                 test::PropertyBodyBuilder(p)
                                     .Object("Mesh", meshes[static_cast<std::size_t>(c)])
                                     .Str("MenuName", name + " " + cls)
                                     .Int("FaceSkin", 3)
                                     .Finish());
            definition += "Object=(Name=" + name + "." + cls +
                          ",Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n";
        }
        // Added to the player packages too, so their definition files mix entries that should
        // become models with one that should not.
        test::AddPlayerClass(p, "Voice", test::PropertyBodyBuilder(p).Finish());
        definition +=
            "Object=(Name=" + name + ".Voice,Class=Class,MetaClass=Botpack.VoiceMale)\r\n";
        dir.Write(name + ".u", b.Build());
        dir.Write(name + ".int", definition);
    }
}

void BM_MakeAllModels(benchmark::State& state) {
    test::TempDir system;
    test::TempDir home;
    WriteFolder(system);
    // The global home folder and options.Home are both set to the same temporary directory, which
    // keeps the output out of the user's own home.
    HomeFolder::Set(home.Path());
    MakeAllModelsOptions options;
    options.Folder = system.Path();
    options.Home = home.Path();
    SilentPrompt prompt;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the models of the previous iteration so that each one starts without them; the
        // timer is paused so the deletion is not measured.
        std::filesystem::remove_all(home / "CustomModels");
        state.ResumeTiming();
        const MakeAllModelsReport report = MakeAllModels(options, prompt);
        // Exactly 10 * 2 = 20 models must come out, otherwise the time would describe a partly
        // failed run.
        if (report.Made.size() != kPlayerPackages * kClassesPerPackage) {
            state.SkipWithError("not every player model was made");
            break;
        }
        benchmark::DoNotOptimize(report.Made.data());
    }
    // An inverted rate, that is seconds per definition file: 5 iterations in 10 seconds are 500
    // files, 50 a second, shown as 0.02 s.
    state.counters["per_package"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDefinitions,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["models"] = kPlayerPackages * kClassesPerPackage;
}
BENCHMARK(BM_MakeAllModels)->Unit(benchmark::kMillisecond);

} // namespace
