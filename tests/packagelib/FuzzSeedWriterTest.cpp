/*
 * Builds a set of small, valid packages in memory as starting material for the package fuzzer. One
 * test opens each of them on every run, so a seed that no longer loads is noticed; the other
 * writes them to a folder, but only when an environment variable names one.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/SkipReasons.h"
#include "packagelib/TUTPackage.h"
#include "platform/CFile.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;

// Small packages covering each version branch, for the package fuzzer's
// corpus. Run with PELLISCA_WRITE_FUZZ_SEEDS=<folder> to (re)write them.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Seeds() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;
    for (int v : {61, 63, 64, 67, 68, 69}) {
        const auto version = static_cast<std::uint16_t>(v);
        PackageBuilder b(version);
        b.Name("None", 0x04070410);
        const auto core = b.AddImport("Core", "Package", 0, "Core");
        const auto engine = b.AddImport("Core", "Package", 0, "Engine");
        const auto pkg = b.AddImport("Core", "Class", core, "Package");
        const auto texture = b.AddImport("Core", "Class", engine, "Texture");
        const auto mesh = b.AddImport("Core", "Class", engine, "LodMesh");
        // Nested groups, Skins.Faces.Face1, give the reader an object path of more than one level.
        const auto group = b.AddExport(pkg, "Skins");
        const auto faces = b.AddExport(pkg, "Faces", group);
        b.AddExport(texture, "Face1", faces, {0x00, 0x01, 0x02, 0x03});
        b.AddExport(mesh, "Mesh", 0, std::vector<std::uint8_t>(70, 0x41));
        PackageBuilder::Export cls;
        cls.ObjectName = "Owner";
        // A class whose super is an import, so that a super reference across packages occurs as
        // well.
        cls.SuperRef = texture;
        b.AddExport(cls);
        // Versions 68 and 69 get a generation, the four older ones two heritage entries instead;
        // the header differs between the two groups.
        if (version >= 68) {
            b.AddGeneration(3, 10);
        } else {
            b.AddHeritage({1}).AddHeritage({2});
        }
        seeds.emplace_back("v" + std::to_string(version) + ".u", b.Build());
    }
    seeds.emplace_back("header-only.u", PackageBuilder(69).Build());
    PackageBuilder noTables(69);
    noTables.SetPackageFlags(0x20);
    noTables.AddExport(0, "Hidden");
    seeds.emplace_back("no-tables.u", noTables.Build());
    return seeds;
}

TEST(FuzzSeeds, EverySeedOpens) {
    for (const auto& [name, bytes] : Seeds()) {
        TUTPackage p;
        // Not fatal, and labelled with the seed's name, so one run reports every seed that fails.
        EXPECT_NO_THROW(p.LoadFromMemory(name, bytes)) << name;
    }
}

TEST(FuzzSeeds, WriteWhenAsked) {
    const char* folder = std::getenv("PELLISCA_WRITE_FUZZ_SEEDS");
    if (folder == nullptr) {
        GTEST_SKIP() << test::OptIn("PELLISCA_WRITE_FUZZ_SEEDS", "<folder>");
    }
    for (const auto& [name, bytes] : Seeds()) {
        const auto file = std::filesystem::path(folder) / name;
        // Creates the target folder if needed; the seed names hold no folder part of their own.
        std::filesystem::create_directories(file.parent_path());
        // Opening with "wb" empties an existing file, so a second run replaces the old seeds.
        FILE* f = OpenCFile(file, "wb");
        ASSERT_NE(f, nullptr) << file;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace
} // namespace pellisca
