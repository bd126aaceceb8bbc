// Reading mesh bodies: a builder-made player-sized LodMesh, and the player
// meshes of a real package when the shared test data is present
// (PELLISCA_SHARED, else ../shared).
#include "fixtures/MeshBodyBuilder.h"
#include "packagelib/TUTObjectClassLodMesh.h"
#include "packagelib/TUTPackage.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

using pellisca::TUTObject;
using pellisca::TUTPackage;

// 400 vertices a frame, 500 frames, 800 faces, 64 sequences.
std::vector<std::uint8_t> PlayerSizedPackage() {
    pellisca::test::MeshPackageBuilder b(69);
    pellisca::test::MeshContent mesh;
    mesh.FrameVerts = 400;
    mesh.AnimFrames = 500;
    // One packed vertex for each vertex of each frame, 200,000 in all, so the bound must follow
    // FrameVerts * AnimFrames. The unsigned product wraps and spreads the values over all 32 bits.
    for (std::uint32_t i = 0; i < 400u * 500u; ++i) {
        mesh.PackedVerts.push_back(i * 2654435761u);
    }
    for (int i = 0; i < 64; ++i) {
        mesh.Seqs.push_back({"Seq" + std::to_string(i), "None", i, 7, {}, 15.0f});
    }
    mesh.Textures = {0, 0, 0, 0};
    mesh.TextureLOD = {1.0f, 1.0f, 1.0f, 1.0f};
    pellisca::test::LodContent lod;
    for (std::uint16_t i = 0; i < 700; ++i) {
        // 700 wedges share 400 vertices: wedge 400 goes back to vertex 0, so the first 300
        // vertices are used twice.
        lod.Wedges.push_back({static_cast<std::uint16_t>(i % 400), 1, 2});
    }
    for (std::uint16_t i = 0; i < 800; ++i) {
        // Each face takes three consecutive wedges, wrapping at the end: face 699 uses 699, 0 and
        // 1. The last value cycles through 0 to 2, one for each entry of Materials.
        lod.Faces.push_back(
            {{static_cast<std::uint16_t>(i % 700), static_cast<std::uint16_t>((i + 1) % 700),
              static_cast<std::uint16_t>((i + 2) % 700)},
             static_cast<std::uint16_t>(i % 3)});
    }
    lod.Materials = {{0, 0}, {0, 1}, {0, 2}};
    // These four counts repeat the sizes used above (400 vertices a frame, 800 faces, 700 wedges)
    // and have to change with them.
    lod.CollapsePointCount = 400;
    lod.FaceLevelCount = 800;
    lod.CollapseWedgeCount = 700;
    lod.RemapAnimVertCount = 400;
    b.AddLodMesh("Player", mesh, lod);
    return b.Build();
}

// Goes through all exports, skips those that are not meshes, and reads and releases each mesh in
// turn. The sizes are added to the caller's total, which keeps growing over the iterations.
void ReadAndRelease(benchmark::State& state, TUTPackage& package, std::int64_t& bytes) {
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        if (dynamic_cast<pellisca::TUTObjectClassMesh*>(&object) == nullptr) {
            continue;
        }
        object.ReadObject(true);
        // Bytes left over mean the reader stopped short of the end of the body, so the run is
        // reported as an error instead of giving a misleading time.
        if (object.GetUnreadBytes() != 0) {
            state.SkipWithError("mesh not read to its end");
        }
        bytes += object.GetSerialSize();
        object.ReleaseObject();
    }
}

void ReadBuilderLodMesh(benchmark::State& state) {
    // Built and loaded once before the loop, so making the package is not timed.
    TUTPackage package;
    package.LoadFromMemory("Player.u", PlayerSizedPackage());
    std::int64_t bytes = 0;
    for (auto _ : state) {
        ReadAndRelease(state, package, bytes);
    }
    // The library expects the total of all iterations here and works out the bytes per second
    // itself.
    state.SetBytesProcessed(bytes);
}
BENCHMARK(ReadBuilderLodMesh)->Unit(benchmark::kMillisecond);

void ReadRealPlayerMeshes(benchmark::State& state) {
    const char* shared = std::getenv("PELLISCA_SHARED");
    // Without the variable the path is relative to the working directory, so the result depends on
    // where the benchmark is started.
    const std::filesystem::path file = std::filesystem::path(shared ? shared : "../shared") /
                                       "testdata/playermesh/epiccustommodels.u";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("epiccustommodels.u not in the shared test data");
        // Leaves before the timing loop, so a missing file shows up as a skipped benchmark and the
        // others still run.
        return;
    }
    TUTPackage package(file);
    package.OpenStream(); // keep the file open between reads
    std::int64_t bytes = 0;
    for (auto _ : state) {
        ReadAndRelease(state, package, bytes);
    }
    package.CloseStream();
    state.SetBytesProcessed(bytes);
}
BENCHMARK(ReadRealPlayerMeshes)->Unit(benchmark::kMillisecond);

} // namespace
