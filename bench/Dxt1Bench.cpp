// The DXT1 encoder of the high-resolution copies on a detailed 1024 x 1024
// image, on one thread and on eight (the error against the source as a
// counter), and the compile of the sample project with 1024 x 1024 sources
// for its body textures and the copies on, on eight threads.

#include "BenchImages.h"
#include "cli/Cli.h"
#include "imaging/Dxt1Encoder.h"
#include "imaging/Lanczos.h"
#include "packagelib/BlockCompression.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

namespace pellisca {
namespace {

// Root mean square error of the blocks decoded, over the three channels.
double Rmse(const Bitmap& image, const std::vector<std::uint8_t>& blocks) {
    TUTBitmap decoded(image.Width(), 32, image.Height());
    DecodeBlocks(kTextureFormatDxt1, blocks, decoded);
    double sum = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d =
                    static_cast<double>(image.Row(y)[x * 3 + c]) - decoded.Row(y)[x * 4 + 2 - c];
                sum += d * d;
            }
        }
    }
    return std::sqrt(sum / (3.0 * image.Width() * image.Height()));
}

void EncodeDetailed1024(benchmark::State& state) {
    static const Bitmap image = bench::PhotoLike(1024, 1024, 3);
    const int threads = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> blocks;
    for (auto _ : state) {
        blocks = EncodeDxt1(image, threads);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.counters["rmse"] = Rmse(image, blocks);
}
BENCHMARK(EncodeDetailed1024)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// A home folder with the sample model and project, the body textures
// (section 1) at 1024 x 1024, and "High-resolution copy" DXT1.
struct HighResolutionSample {
    std::filesystem::path Home;
    std::string Problem;

    HighResolutionSample() {
        const std::filesystem::path bin = ProgramFolder();
        Home = std::filesystem::temp_directory_path() / "pellisca-dxt1-bench";
        std::filesystem::remove_all(Home);
        std::filesystem::create_directories(Home);
        if (!std::filesystem::exists(bin / "samples/SampleSkinsDemo.plk")) {
            Problem = "the sample project is not beside the program: build it first";
            return;
        }
        for (const char* folder : {"samples", "CustomModels"}) {
            std::filesystem::copy(bin / folder, Home / folder,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::copy_file(bin / "PelliscaSample.u", Home / "PelliscaSample.u");
        for (const auto& entry : std::filesystem::directory_iterator(Home / "samples")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".bmp" && name.size() > 4 && name[4] == '1') {
                SaveBmpFile(entry.path(), ResampleLanczos3(LoadBmpFile(entry.path()), 1024, 1024),
                            BmpFormat::Rgb24);
            }
        }
        const std::filesystem::path project = Home / "samples/SampleSkinsDemo.plk";
        std::string text = ReadTextFile(project);
        text.insert(text.find("[General]") + 9, "\nHighResolution=DXT1");
        WriteFileAtomic(project, text);
    }
    ~HighResolutionSample() {
        std::error_code ec;
        std::filesystem::remove_all(Home, ec);
    }

    static std::string ReadTextFile(const std::filesystem::path& file) {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
        return {bytes.begin(), bytes.end()};
    }
};

// pellisca-cli compile: loading, palettes, the walk with the copies, the files.
void CompileSampleWithCopies(benchmark::State& state) {
    static HighResolutionSample sample;
    if (!sample.Problem.empty()) {
        state.SkipWithError(sample.Problem.c_str());
        return;
    }
    const std::vector<std::string> args{"--home",
                                        sample.Home.string(),
                                        "compile",
                                        (sample.Home / "samples/SampleSkinsDemo.plk").string(),
                                        "--yes",
                                        "--threads",
                                        std::to_string(state.range(0))};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunCli(args, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
}
BENCHMARK(CompileSampleWithCopies)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pellisca
