// Opening a large package: 20 000 names, 10 000 exports, a few imports.
#include "LargePackage.h"
#include "packagelib/TUTPackage.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Built at the first call and then shared by the benchmarks below, which get a reference and must
// not change it.
const std::vector<std::uint8_t>& Bytes() {
    static const std::vector<std::uint8_t> bytes = pellisca::bench::LargePackage();
    return bytes;
}

void OpenFromMemory(benchmark::State& state) {
    for (auto _ : state) {
        // The package is local to the loop body, so its destruction is timed along with the
        // loading.
        pellisca::TUTPackage p;
        p.LoadFromMemory("Large.u", Bytes());
        benchmark::DoNotOptimize(p.ExportCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Bytes().size()));
}
BENCHMARK(OpenFromMemory)->Unit(benchmark::kMillisecond);

// Writes the package to disk once before the loop and removes it afterwards. The process id in the
// name keeps two runs at the same time from using one file.
void OpenFile(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("pellisca-bench-" + std::to_string(getpid()) + ".u");
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(Bytes().data(), 1, Bytes().size(), f);
    std::fclose(f);
    for (auto _ : state) {
        pellisca::TUTPackage p(file);
        // These counts must follow what LargePackage builds.
        if (p.ExportCount() != 10000 || p.NameCount() != 20000) {
            state.SkipWithError("wrong table sizes");
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(OpenFile)->Unit(benchmark::kMillisecond);

// The package stays open across the passes, so only making the strings is timed. Their lengths are
// summed so that the work has a result in use.
void ListExportPaths(benchmark::State& state) {
    pellisca::TUTPackage p;
    p.LoadFromMemory("Large.u", Bytes());
    for (auto _ : state) {
        std::size_t length = 0;
        for (const auto& row : p.Exports()) {
            length += row.GetPackagePath().size() + row.GetClassName().size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(ListExportPaths)->Unit(benchmark::kMillisecond);

} // namespace
