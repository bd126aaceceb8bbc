// new --from-package over a 100-texture skin package: read and decode the
// package, write every first mip as an image beside the project (replacing
// the files of the run before), build the tree from the names and save.
#include "SkinPackage.h"
#include "project/ProjectFromPackage.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The soldier's sections as the model compiler makes them: the texture
// names of the package ("sldr3T_2") fall on sections 0 to 9 with teams.
std::unique_ptr<pellisca::TModelo> SoldierModel() {
    auto model = std::make_unique<pellisca::TModelo>();
    model->Name = "Male Soldier";
    model->Prefix = "sldr";
    const std::string plain = "%SKIN%%SECTION%";
    for (std::uint32_t n = 0; n <= 9; ++n) {
        model->AddPart("SKIN" + std::to_string(n), n | pellisca::SectionFlag::Team, 0, 0, plain,
                       plain, "%SKIN%%SECTION%T_%TEAM%", plain);
    }
    return model;
}

void OpenPackageAsProject(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("pellisca-package-project-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "project");
    const auto file = root / "sldrSkins.utx";
    {
        const std::vector<std::uint8_t> bytes = pellisca::bench::SkinPackage(100, false);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    pellisca::ModelCatalog catalog;
    catalog.push_back(SoldierModel());
    pellisca::PackageProjectRequest request;
    request.Package = file;
    request.ProjectFile = root / "project" / "sldrSkinsAgain.plk";
    pellisca::SilentPrompt yes(true);
    for (auto _ : state) {
        const pellisca::PackageProjectResult result =
            pellisca::NewProjectFromPackage(request, catalog, yes);
        if (!result.Opened) {
            state.SkipWithError("no project");
            break;
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(OpenPackageAsProject)->Unit(benchmark::kMillisecond);

} // namespace
