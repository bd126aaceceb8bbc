// Reading every export of a package through the object readers, per object
// kind: the largest real package (script/Engine.u from the shared test data,
// skipped when absent) and a builder-made package of 10 000 exports. The
// enumeration benchmark formats byte properties of many objects whose
// enumeration is found through the class hierarchy once per property name.
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/TempDir.h"
#include "fixtures/TextureBodyBuilder.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Strings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using pellisca::test::PackageBuilder;
using pellisca::test::PropertyBodyBuilder;
using Bytes = std::vector<std::uint8_t>;

// The kinds reported separately.
enum Kind { kAll, kClasses, kScriptFields, kTextures, kMeshes, kOther };
// Run indexes this array with the Kind value, so the strings must keep the order of the
// enumerators: kAll is 0 and kOther is 5.
const char* const kKindNames[] = {
    "all", "classes", "script fields", "textures and palettes", "meshes", "other objects"};

// Compares in lower case, so the case of the class name does not matter, and the first matching
// test wins. "IntProperty" gives kScriptFields, "Texture" gives kTextures and "Actor" falls
// through to kOther.
Kind KindOf(const std::string& className) {
    const std::string lower = pellisca::ToLower(className);
    // An empty class name marks an export that is itself a class. None of the later tests matches
    // an empty string, so without this one it would be counted under kOther.
    if (lower.empty()) {
        return kClasses;
    }
    if (lower.ends_with("property") || lower == "function" || lower == "state" ||
        lower == "struct" || lower == "enum" || lower == "const") {
        return kScriptFields;
    }
    if (lower.ends_with("texture") || lower == "palette") {
        return kTextures;
    }
    // "meshanimation" does not end in "mesh", so the suffix test misses it and it is listed by its
    // whole name.
    if (lower.ends_with("mesh") || lower == "animation" || lower == "meshanimation") {
        return kMeshes;
    }
    return kOther;
}

// Reads (and releases) every export of the kind; returns how many.
std::int64_t ReadAll(pellisca::TUTPackage& package, Kind kind) {
    std::int64_t count = 0;
    package.OpenStream();
    for (int i = 0; i < package.ExportCount(); ++i) {
        auto& row = *package.GetExport(i);
        // kAll short-circuits the test, so only the runs for a single kind pay for looking up and
        // classifying each class name inside the timed pass.
        if (kind != kAll && KindOf(row.GetClassName()) != kind) {
            continue;
        }
        pellisca::TUTObject& object = row.GetObject();
        // An object that fails to read with a PelliscaError does not stop the pass. It is still
        // released and counted below, so the result is the number of objects tried, not the number
        // read without error.
        try {
            object.ReadObject(true);
        } catch (const pellisca::PelliscaError&) {
        }
        object.ReleaseObject();
        ++count;
    }
    package.CloseStream();
    return count;
}

// Returns an empty vector when the data folder is absent, and also when only the file is, since a
// stream that did not open yields no characters. Run turns the empty vector into a skipped
// benchmark.
Bytes EngineBytes() {
    const auto root = pellisca::test::SharedTestData();
    if (root.empty()) {
        return {};
    }
    std::ifstream in(root / "script/Engine.u", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 10 000 exports: actors with properties, palettes, small textures, meshes.
Bytes BuilderBytes() {
    // The mesh and texture builders below are given the same number as the package; change them
    // together.
    PackageBuilder b(69);
    // The index returned here is passed to the four class imports that follow, so this import has
    // to be added first.
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto actor = b.AddImport("Core", "Class", engine, "Actor");
    const auto texture = b.AddImport("Core", "Class", engine, "Texture");
    const auto paletteClass = b.AddImport("Core", "Class", engine, "Palette");
    const auto meshClass = b.AddImport("Core", "Class", engine, "Mesh");
    // One palette body serves all the palette exports: a property list with nothing added, the
    // count 256 as an index, then 1024 bytes, four for each of the 256 colours.
    Bytes palette = PropertyBodyBuilder(b).Finish();
    pellisca::test::AppendIndexBytes(palette, 256);
    palette.resize(palette.size() + 1024, 0x40);
    pellisca::test::MeshBodyBuilder meshes(b, 69);
    pellisca::test::MeshContent m;
    // The 60 vertices are 2 frames of 30, so this bound must stay equal to FrameVerts times
    // AnimFrames set below.
    for (std::uint32_t v = 0; v < 60; ++v) {
        m.PackedVerts.push_back(v * 977u);
    }
    // Makes 28 overlapping triangles, from 0, 1, 2 up to 27, 28, 29, so no corner goes past the 30
    // vertices of a frame.
    for (std::uint16_t t = 0; t + 2 < 30; ++t) {
        m.Tris.push_back(
            {{t, static_cast<std::uint16_t>(t + 1), static_cast<std::uint16_t>(t + 2)}, {}, 0, 0});
    }
    m.Seqs = {{"All", "None", 0, 2, {}, 30.0f}};
    m.FrameVerts = 30;
    m.AnimFrames = 2;
    // The patches list keeps raw pointers to these builders until the package is built. Holding
    // each one through a unique_ptr keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<pellisca::test::TextureBodyBuilder>> textures;
    std::vector<std::pair<std::int32_t, const pellisca::test::TextureBodyBuilder*>> patches;
    std::int32_t lastPalette = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "Object" + std::to_string(i);
        // The remainder gives 2500 exports of each sort in a repeating order.
        // FormatEnumeratedBytes relies on the actors standing at rows 0, 4, 8 and so on.
        switch (i % 4) {
        case 0: {
            PropertyBodyBuilder p(b);
            p.Int("Health", i).Str("MenuName", name).Float("DrawScale", 1.5f).Byte("Team", 1);
            b.AddExport(actor, name, 0, p.Finish());
            break;
        }
        case 1:
            lastPalette = b.AddExport(paletteClass, name, 0, palette);
            break;
        case 2: {
            textures.push_back(std::make_unique<pellisca::test::TextureBodyBuilder>(69));
            // Each texture refers to the palette added one step earlier; Object2 uses Object1, so
            // lastPalette is set before its first use. The mips hold one byte a pixel, 16 x 16 =
            // 256 and 8 x 8 = 64, and the trailing 4 and 3 are the powers of two of their sides.
            textures.back()
                ->Properties(PropertyBodyBuilder(b).Object("Palette", lastPalette).Finish())
                .Chain({{16, 16, Bytes(256, 3), 4, 4}, {8, 8, Bytes(64, 3), 3, 3}});
            patches.push_back(
                {b.AddExport(texture, name, 0, textures.back()->Body()), textures.back().get()});
            break;
        }
        default:
            b.AddExport(meshClass, name, 0, meshes.Mesh(m));
            break;
        }
    }
    // The textures are passed on only now, after the last export has been added, so their builders
    // must live until this call.
    return pellisca::test::BuildWithTextures(b, patches);
}

// The benchmark library may call a benchmark function several times while it settles the iteration
// count. The static local reads the file once, at the first call, and not at all if no selected
// benchmark asks for it.
const Bytes& Engine() {
    static const Bytes bytes = EngineBytes();
    return bytes;
}

const Bytes& Builder() {
    static const Bytes bytes = BuilderBytes();
    return bytes;
}

// Loads the package once before the loop, so the timed part is the passes of ReadAll and not the
// opening.
void Run(benchmark::State& state, const Bytes& bytes, const char* name) {
    if (bytes.empty()) {
        state.SkipWithError("shared test data absent: script/Engine.u");
        return;
    }
    const auto kind = static_cast<Kind>(state.range(0));
    pellisca::TUTPackage package;
    package.LoadFromMemory(name, bytes);
    package.FollowImports = false;
    // Overwritten by each pass, not summed, so it ends as the count of one pass. The rate below
    // therefore multiplies it by the iterations: 10 000 objects over 5 passes make 50 000, which
    // kIsRate divides by the time.
    std::int64_t objects = 0;
    for (auto _ : state) {
        objects = ReadAll(package, kind);
    }
    state.SetLabel(kKindNames[kind]);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(objects) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void ReadEngineExports(benchmark::State& state) {
    Run(state, Engine(), "Engine.u");
}
// DenseRange includes both ends, so this runs once for each Kind and needs the enumerators to stay
// consecutive.
BENCHMARK(ReadEngineExports)->DenseRange(kAll, kOther)->Unit(benchmark::kMillisecond);

void ReadBuilderExports(benchmark::State& state) {
    Run(state, Builder(), "Built.u");
}
// The built package has no classes or script fields, so those kinds are left out. kTextures covers
// the textures and palettes together, and kOther the actors.
BENCHMARK(ReadBuilderExports)
    ->Arg(kAll)
    ->Arg(kTextures)
    ->Arg(kMeshes)
    ->Arg(kOther)
    ->Unit(benchmark::kMillisecond);

// Every actor's byte property "Team" formatted: the enumeration search runs
// for the first object only; the rest are answered by the package's cache.
void FormatEnumeratedBytes(benchmark::State& state) {
    pellisca::TUTPackage package;
    package.LoadFromMemory("Built.u", Builder());
    package.FollowImports = false;
    std::size_t formatted = 0;
    // The cache is emptied at the start of every pass; otherwise the passes after the first would
    // find the enumeration already there and time no search.
    for (auto _ : state) {
        package.EnumCache.clear();
        // Steps from actor to actor, relying on the order in which BuilderBytes adds its exports.
        for (int i = 0; i < package.ExportCount(); i += 4) {
            pellisca::TUTObject& object = package.GetExport(i)->GetObject();
            object.ReadObject(true);
            if (const auto* team = object.GetProperties().FindProperty("Team")) {
                formatted += team->GetValueText().size();
            }
            object.ReleaseObject();
        }
    }
    benchmark::DoNotOptimize(formatted);
    // Clearing happens only at the start of a pass, so this reports what the last pass left in the
    // cache.
    state.counters["cache entries"] = static_cast<double>(package.EnumCache.size());
}
BENCHMARK(FormatEnumeratedBytes)->Unit(benchmark::kMillisecond);

} // namespace
