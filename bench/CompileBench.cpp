// The compile of a 100-texture project (256 x 256, one palette per texture)
// to .utx and .int, and the three parts its time goes to: mapping the full
// size image onto its palette, the rest of the mip chain (halving and
// mapping the smaller levels), and building and writing the two files.

#include "BenchImages.h"
#include "imaging/MipMaps.h"
#include "imaging/PaletteMapper.h"
#include "platform/AtomicFile.h"
#include "project/CompileIntFile.h"
#include "project/CompilePackage.h"
#include "project/CompileProject.h"
#include "project/GeneratePalettes.h"
#include "writers/UtxWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace pellisca {
namespace {

constexpr int kTextures = 100;

// Ten skins of ten 256 x 256 textures in a temporary folder, palettes made.
struct BenchProject {
    TModelo Model;
    std::filesystem::path Folder;
    std::unique_ptr<Project> Tree;
    std::vector<const TObjetoTextura*> Textures;

    BenchProject() {
        Folder = std::filesystem::temp_directory_path() / "pellisca-compile-bench";
        std::filesystem::create_directories(Folder);
        Model.Prefix = "abc";
        Model.Name = "Bench";
        Model.AddPart("Body", 1, 0, 0, "%SKIN%%SECTION%", "%SKIN%%SECTION%%FACE%",
                      "%SKIN%%SECTION%T_%TEAM%", "%SKIN%%SECTION0%T_%TEAM%%FACE%");
        Tree = std::make_unique<Project>(Model, Folder / "abcSkinsBench.plk");
        for (int i = 0; i < kTextures; ++i) {
            if (i % 10 == 0) {
                Tree->AddSkin("s" + std::to_string(i / 10), "Skin " + std::to_string(i / 10));
            }
            auto texture = std::make_unique<TObjetoTextura>();
            texture->Identifier = "face" + std::to_string(i);
            texture->Description = "< Default >Face " + std::to_string(i);
            texture->Bitmap = bench::PhotoLike(256, 256, static_cast<unsigned>(i + 1));
            Textures.push_back(texture.get());
            Tree->Root().Children().back()->FindSection(1)->AddTexture(std::move(texture));
        }
        SilentPrompt prompt;
        GeneratePalettes(*Tree, prompt);
    }
    ~BenchProject() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
};

BenchProject& Shared() {
    static BenchProject project;
    return project;
}

void PerTexture(benchmark::State& state) {
    state.counters["per_texture"] = benchmark::Counter(
        kTextures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole compile command: walk, package file and definition file, the
// image work on the argument's number of threads.
void CompileToUtxAndInt(benchmark::State& state) {
    BenchProject& project = Shared();
    SilentPrompt prompt(true);
    TCompileRequest request;
    request.Threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const TCompileOutcome outcome = RunCompile(*project.Tree, prompt, request);
        if (outcome.Status != CompileStatus::Compiled) {
            state.SkipWithError(outcome.Message.c_str());
            break;
        }
    }
    PerTexture(state);
}

// Level 0 of every texture mapped onto its palette.
void MapFullSize(benchmark::State& state) {
    BenchProject& project = Shared();
    for (auto _ : state) {
        for (const TObjetoTextura* texture : project.Textures) {
            benchmark::DoNotOptimize(MapToPalette(*texture->Processed, *texture->Palette));
        }
    }
    PerTexture(state);
}

// Levels 1 to 8: halving the true-colour copy and mapping each level.
void MipChainBelowFullSize(benchmark::State& state) {
    BenchProject& project = Shared();
    for (auto _ : state) {
        for (const TObjetoTextura* texture : project.Textures) {
            Bitmap copy = HalveBitmap(*texture->Processed);
            for (int level = 1; level < 9; ++level) {
                benchmark::DoNotOptimize(MapToPalette(copy, *texture->Palette));
                if (level < 8) {
                    copy = HalveBitmap(copy);
                }
            }
        }
    }
    PerTexture(state);
}

// The package writer and the two files from mipmaps made beforehand.
void WriteFiles(benchmark::State& state) {
    BenchProject& project = Shared();
    std::vector<TMipMaps> mips;
    for (const TObjetoTextura* texture : project.Textures) {
        mips.push_back(BuildMipMaps(*texture->Processed, 9, *texture->Palette));
    }
    const std::filesystem::path utx = project.Folder / "abcSkinsBench.utx";
    const std::filesystem::path intFile = project.Folder / "abcSkinsBench.int";
    for (auto _ : state) {
        TUtxWriter writer("abcSkinsBench");
        TIntFileBuilder lines("abcSkinsBench", false, false);
        std::int32_t group = 0;
        for (std::size_t i = 0; i < mips.size(); ++i) {
            if (i % 10 == 0) {
                group = writer.AddGroup("s" + std::to_string(i / 10));
                lines.BeginSkin("Skin");
            }
            const std::string name = "s" + std::to_string(i / 10) + "1face" + std::to_string(i);
            const auto palette =
                writer.AddPalette(group, "Palette" + std::to_string(i + 1), mips[i].Entries);
            writer.AddTexture(group, name, {palette, mips[i].Mips, {}, false});
            lines.AddTexture(name, "face", project.Textures[i]->Description, false);
        }
        AtomicFileWriter out(utx);
        writer.WriteTo(out, {});
        out.Commit();
        WriteFileAtomic(intFile, lines.Text());
    }
    PerTexture(state);
}

BENCHMARK(CompileToUtxAndInt)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MapFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(MipChainBelowFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
