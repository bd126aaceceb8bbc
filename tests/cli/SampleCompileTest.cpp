// The bundled sample project compiled as a user would, and its three output
// files read back against their layouts.
#include "cli/Cli.h"
#include "cli/CliCapture.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureSummary.h"
#include "platform/AtomicFile.h"
#include "writers/Crc32.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace pellisca {
namespace {

// Copies the four bytes, so the offset need not be aligned. They are taken in the machine's own
// byte order, which fits the file's on a little-endian machine. Nothing is checked: the caller
// must make sure that at + 4 lies within the bytes.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// SetUp runs the whole compile again for every test, so each one reads a fresh set of output files
// in its own home and none depends on another having run.
class SampleCompileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bin = test::BuiltHome();
        if (const std::string missing = test::MissingBuiltFiles(
                {"samples/SampleSkinsDemo.plk", "CustomModels/Sample/PelliscaSample.plke"});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        for (const char* folder : {"samples", "CustomModels"}) {
            std::filesystem::copy(bin / folder, home.Path() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        const auto run =
            test::CaptureCli({"--home", home.Path().string(), "compile",
                              (home.Path() / "samples/SampleSkinsDemo.plk").string(), "--umod"});
        // A fatal failure in SetUp keeps the test body from running, so no test opens output files
        // that were not made.
        ASSERT_EQ(run.Code, 0) << run.Out << run.Err;
        EXPECT_NE(run.Out.find("Project compiled and UMOD created!"), std::string::npos) << run.Out;
    }

    // The output files lie beside the project file and share its name. The extension is passed
    // with its dot: ".utx" gives samples/SampleSkinsDemo.utx.
    std::filesystem::path Output(const char* extension) const {
        return home.Path() / "samples" / (std::string("SampleSkinsDemo") + extension);
    }

    test::TempDir home;
};

TEST_F(SampleCompileTest, PackageHoldsAGroupPerSkinAndEveryTextureWithItsMips) {
    TUTPackage package(Output(".utx"));
    EXPECT_EQ(package.GetVersion(), 69);
    std::map<std::string, int> classes;
    std::vector<std::string> groups;
    for (const auto& row : package.Exports()) {
        // A class seen for the first time starts at 0, and one that never occurs also reads as 0
        // in the checks below.
        ++classes[row.GetClassName()];
        if (row.GetClassName() == "Package") {
            groups.push_back(row.GetObjectName());
        }
    }
    // The names were gathered in export order, so this fixes the order of the groups as well as
    // their names.
    EXPECT_EQ(groups, (std::vector<std::string>{"embr", "frst"}));
    EXPECT_EQ(classes["Texture"], 20);
    EXPECT_EQ(classes["Palette"], 20) << "mode 0: one palette per texture";

    for (const auto& constRow : package.Exports()) {
        if (constRow.GetClassName() != "Texture") {
            continue;
        }
        // The rows come as const here, but the object is loaded through its row, which needs one
        // that can change.
        auto& row = const_cast<TUTExportTableObjectData&>(constRow);
        TUTObject& object = row.GetObject();
        object.ReadObject(true);
        const auto summary = SummarizeTexture(object);
        // Released before the checks, so a failing ASSERT cannot leave the object loaded. The
        // summary is used afterwards and therefore must not rely on the object's data.
        object.ReleaseObject();
        ASSERT_TRUE(summary) << row.GetObjectName();
        EXPECT_EQ(summary->Format, "P8");
        ASSERT_FALSE(summary->Mips.empty());
        // Each level halves the one before, down to a side of 1.
        for (std::size_t level = 1; level < summary->Mips.size(); ++level) {
            // Compares widths only: after 256 must come 128, then 64. The loop starts at 1 because
            // level 0 has no level before it.
            EXPECT_EQ(summary->Mips[level].Width * 2, summary->Mips[level - 1].Width);
        }
        const int side = summary->Mips[0].Width;
        EXPECT_TRUE(side == 256 || side == 128 || side == 64) << row.GetObjectName();
    }
}

TEST_F(SampleCompileTest, DefinitionFileNamesEveryTextureOfThePackage) {
    // Read as raw bytes, so the carriage returns stay in and the line ends can be checked exactly.
    const auto bytes = ReadFileBytes(Output(".int"));
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_TRUE(text.starts_with("[Public]\r\n")) << text;
    EXPECT_NE(text.find("Object=(Name=SampleSkinsDemo.embr1,Class=Texture,Description=\"Ember\")"
                        "\r\n"),
              std::string::npos);
    TUTPackage package(Output(".utx"));
    int lines = 0;
    // Each search starts one character past the last hit, so every entry is visited once and the
    // loop ends when none is left.
    for (std::size_t at = text.find("Object=(Name=SampleSkinsDemo."); at != std::string::npos;
         at = text.find("Object=(Name=SampleSkinsDemo.", at + 1)) {
        const auto start = at + std::strlen("Object=(Name=SampleSkinsDemo.");
        // The name runs from behind the package's dot to the next comma, so the entry for embr1
        // gives just embr1.
        const std::string name = text.substr(start, text.find(',', start) - start);
        EXPECT_GE(package.FindExport(name, "Texture"), 0) << name;
        ++lines;
    }
    // The same number as the Texture exports counted in the package test.
    EXPECT_EQ(lines, 20);
}

// The game offers the package to the sample mesh ("Sample" begins
// "SampleSkinsDemo"), lists both skins with their face and finds each face's
// portrait (and the skin's own) under the skin's base, "5" and the face.
TEST_F(SampleCompileTest, GameListsTheSkinsFacesAndPortraits) {
    const auto run =
        test::CaptureCli({"--home", home.Path().string(), "game-check",
                          (home.Path() / "samples/SampleSkinsDemo.plk").string(), "--json"});
    ASSERT_EQ(run.Code, 0) << run.Out << run.Err;
    const auto json = test::ParseOutput<nlohmann::json>(run);
    // Arrays must match in order, so Ember has to come before Frost; the order of keys within an
    // object does not matter.
    EXPECT_EQ(json["Skins"], nlohmann::json::parse(R"([
        {"Label": "Ember", "Value": "SampleSkinsDemo.embr",
         "Faces": [{"Label": "Blaze", "Value": "SampleSkinsDemo.blaze"}]},
        {"Label": "Frost", "Value": "SampleSkinsDemo.frst",
         "Faces": [{"Label": "Rime", "Value": "SampleSkinsDemo.rime"}]}])"));
    // Any message above the level of a note fails, and its full text is shown.
    for (const auto& message : json["Messages"]) {
        EXPECT_EQ(message["Level"], "note") << message.dump();
    }
    std::map<std::string, bool> portraits;
    for (const auto& load : json["Loads"]) {
        if (load["Slot"] == "portrait") {
            // Keyed by texture name, so a portrait loaded twice appears once, with its last
            // result.
            portraits[load["Texture"].get<std::string>()] = load["Found"].get<bool>();
        }
    }
    // The whole map is compared, so an extra or absent portrait fails just like one that was not
    // found.
    EXPECT_EQ(portraits, (std::map<std::string, bool>{{"SampleSkinsDemo.embr5", true},
                                                      {"SampleSkinsDemo.embr5blaze", true},
                                                      {"SampleSkinsDemo.frst5", true},
                                                      {"SampleSkinsDemo.frst5rime", true}}));
}

TEST_F(SampleCompileTest, UmodTrailerDirectoryAndCrcAgree) {
    const auto umod = ReadFileBytes(Output(".umod"));
    // The size is unsigned, so taking 20 from a shorter file would wrap to a huge offset; this
    // must stop the test first.
    ASSERT_GT(umod.size(), 20u);
    const std::size_t trailer = umod.size() - 20;
    EXPECT_EQ(U32(umod, trailer), 0x9FE3C5A3u);
    EXPECT_EQ(U32(umod, trailer + 8), umod.size());
    EXPECT_EQ(U32(umod, trailer + 12), 1u);
    // The checksum covers every byte before the trailer, the directory included, but not the
    // trailer that holds it.
    EXPECT_EQ(U32(umod, trailer + 16), CrcUpdate(umod.data(), trailer, 0));

    // The directory: count, then per entry the path, offset, size and flags.
    std::size_t at = U32(umod, trailer + 4);
    const int count = umod.at(at++);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const int length = umod.at(at++);
        // The path is read up to its zero byte, and the length must count that byte too:
        // System\Manifest.ini has 19 characters and a length of 20. With the length byte and 12
        // bytes of numbers, that entry takes 33 bytes.
        paths.emplace_back(reinterpret_cast<const char*>(&umod[at]));
        at += static_cast<std::size_t>(length);
        const auto offset = U32(umod, at), size = U32(umod, at + 4);
        at += 12;
        EXPECT_LE(offset + size, trailer) << paths.back();
    }
    // The directory must end exactly where the trailer begins, so a wrong length in any entry
    // shows up here.
    EXPECT_EQ(at, trailer);
    // Guards the four lookups below; further entries are allowed.
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(paths[0], "System\\Manifest.ini");
    EXPECT_EQ(paths[1], "System\\Manifest.int");
    EXPECT_EQ(paths[2], "Textures\\SampleSkinsDemo.utx");
    EXPECT_EQ(paths[3], "System\\SampleSkinsDemo.int");
}

} // namespace
} // namespace pellisca
