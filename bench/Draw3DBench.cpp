// Draw3D on a project of three sections (256, 128 and 64 pixels a side):
// unchanged, after one texture changed, and with nothing kept from before.

#include "BenchImages.h"
#include "platform/Prompt.h"
#include "preview/TPreview.h"
#include "project/GeneratePalettes.h"
#include "project/Project.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace pellisca {
namespace {

struct BenchPreview {
    TModelo Model;
    std::unique_ptr<Project> Tree;
    // Declared before Preview, whose initializer takes it; members are built in declaration order.
    SilentPrompt Silent;
    TPreview Preview{Silent};
    // Non-owning pointers; the textures belong to the sections of Tree and live as long as it
    // does.
    std::vector<TObjetoTextura*> Textures;

    BenchPreview() {
        Model.Prefix = "abc";
        Model.Name = "Bench";
        const int sides[] = {256, 128, 64};
        for (int n = 1; n <= 3; ++n) {
            // Part numbers start at 1 and the array at 0, so part 1 is 256 pixels a side and part
            // 3 is 64.
            Model.AddPart("Part" + std::to_string(n), static_cast<std::uint32_t>(n), sides[n - 1],
                          sides[n - 1], "%SKIN%%SECTION%", "%SKIN%%SECTION%%FACE%",
                          "%SKIN%%SECTION%T_%TEAM%", "%SKIN%%SECTION%T_%TEAM%%FACE%");
        }
        Tree = std::make_unique<Project>(Model, "/tmp/abcSkinsBench.plk");
        ProjectNode& skin = Tree->AddSkin("abcd", "Bench");
        for (int n = 1; n <= 3; ++n) {
            auto texture = std::make_unique<TObjetoTextura>();
            texture->Description = "< Default >";
            texture->Bitmap =
                bench::PhotoLike(sides[n - 1], sides[n - 1], static_cast<unsigned>(n));
            // The pointer is taken before the move below, which leaves the local unique_ptr empty.
            Textures.push_back(texture.get());
            skin.FindSection(n)->AddTexture(std::move(texture));
        }
        GeneratePalettes(*Tree, Silent);
        Preview.LoadSkins(*Tree);
        // Draws once during set-up, so the first draw is not part of any timed loop.
        Preview.Draw3D(*Tree);
    }
};

void Draw3DUnchanged(benchmark::State& state) {
    BenchPreview bench;
    for (auto _ : state) {
        bench.Preview.Draw3D(*bench.Tree);
    }
}
BENCHMARK(Draw3DUnchanged)->Unit(benchmark::kMillisecond);

// The 256 x 256 texture alternates between two versions, as after a paint
// stroke.
void Draw3DOneTextureChanged(benchmark::State& state) {
    BenchPreview bench;
    Bitmap& processed = *bench.Textures[0]->Processed;
    Bitmap other = processed;
    // Inverting one byte is enough to make the two versions differ; the rest of their pixels are
    // equal.
    other.Pixels()[0] ^= 0xFF;
    for (auto _ : state) {
        // Swaps the contents, not the reference, so the texture in the tree differs from the one
        // drawn just before in each iteration.
        std::swap(processed, other);
        bench.Preview.Draw3D(*bench.Tree);
    }
}
BENCHMARK(Draw3DOneTextureChanged)->Unit(benchmark::kMillisecond);

void Draw3DNothingKept(benchmark::State& state) {
    BenchPreview bench;
    for (auto _ : state) {
        // Inside the timed loop, so the cost of clearing counts towards the result as well.
        bench.Preview.SlotImages.Clear();
        bench.Preview.Draw3D(*bench.Tree);
    }
}
BENCHMARK(Draw3DNothingKept)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellisca
