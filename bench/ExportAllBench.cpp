// package FILE --export-all FOLDER over a 100-texture skin package: read,
// decode, write each first mip as an image (and, with DXT1 copies, the copy
// as PNG) into a folder that already holds the files of the run before.
#include "SkinPackage.h"
#include "cli/PackageCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

void ExportAll(benchmark::State& state) {
    const bool withDxt1 = state.range(0) != 0;
    const auto root = std::filesystem::temp_directory_path() /
                      ("pellisca-export-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const auto file = root / "sldrSkins.utx";
    {
        const std::vector<std::uint8_t> bytes = pellisca::bench::SkinPackage(100, withDxt1);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const std::vector<std::string> args{file.string(), "--export-all", (root / "out").string()};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (pellisca::cli::RunPackageCommand(args, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(ExportAll)->ArgName("dxt1")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
