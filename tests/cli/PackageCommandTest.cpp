/*
 * Runs the package command in process on small packages built in a temporary folder, and checks
 * its JSON and text listings, its exit codes and its error text. WriteSample builds the one
 * package that both the JSON and the text test list, so a value changed there has to change in
 * both. Exit code 0 stands for a finished listing, 1 for a file that could not be read and 2 for
 * wrong arguments. The last test lists real packages from the shared test data and is skipped
 * where that data is absent.
 */
#include "cli/PackageCommand.h"

#include "cli/CliCapture.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca::cli {
namespace {

using test::CliResult;
using test::PackageBuilder;
using test::TempDir;

CliResult RunPackage(const std::vector<std::string>& args) {
    return test::CaptureCommand(&RunPackageCommand, args);
}

// Imports get negative references in the order they are added: Core -1, Engine -2, Texture -3, and
// Package -4 from the call nested in AddExport. Exports count up from 1. The tests look rows up by
// position, so a new import or export belongs at the end.
std::filesystem::path WriteSample(const TempDir& dir) {
    PackageBuilder b(69);
    b.SetPackageFlags(0x3);
    b.Name("None", 0x04070410);
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto texture = b.AddImport("Core", "Class", engine, "Texture");
    const auto group = b.AddExport(b.AddImport("Core", "Class", core, "Package"), "Skins");
    PackageBuilder::Export face;
    face.ClassRef = texture;
    face.PackageRef = group;
    // A Latin-1 byte, so the listing has to convert the name: E9 becomes C3 A9 in the JSON.
    face.ObjectName = "Caf\xE9";
    face.ObjectFlags = 0x000F0004;
    face.Body = {1, 2, 3};
    face.SuperRef = texture;
    b.AddExport(face);
    return b.WriteFile(dir / "Sample.utx");
}

TEST(PackageCommand, JsonListsTheHeaderAndTablesInOrder) {
    TempDir dir;
    const auto file = WriteSample(dir);
    const CliResult run = RunPackage({file.string(), "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto j = nlohmann::ordered_json::parse(run.Out);
    // ordered_json keeps the keys in the order the command wrote them; plain nlohmann::json would
    // sort them and hide a changed order.
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Version", "Licensee", "PackageFlags", "Guid",
                                              "GameVariant", "Names", "Imports", "Exports"}));
    EXPECT_EQ(j["Version"], 69);
    EXPECT_EQ(j["Licensee"], 0);
    EXPECT_EQ(j["PackageFlags"], 3);
    EXPECT_EQ(j["Guid"], "A3A2A1A0A7A6A5A4ABAAA9A8AFAEADAC");
    EXPECT_EQ(j["GameVariant"], "Unknown");
    // None, Core, Package, Engine, Class, Texture, Skins and the face's own name: a name used
    // several times is stored once.
    ASSERT_EQ(j["Names"].size(), 8u);
    EXPECT_EQ(j["Names"][0]["Name"], "None");
    EXPECT_EQ(j["Names"][0]["Flags"], 0x04070410);
    ASSERT_EQ(j["Imports"].size(), 4u);
    EXPECT_EQ(j["Imports"][2], nlohmann::ordered_json::parse(
                                   R"({"ClassPackage":"Core","ClassName":"Class",
                                       "PackagePath":"Engine","ObjectName":"Texture"})"));
    ASSERT_EQ(j["Exports"].size(), 2u);
    const auto& e = j["Exports"][1];
    EXPECT_EQ(e["ClassName"], "Texture");
    EXPECT_EQ(e["ObjectName"], "Caf\xC3\xA9"); // Latin-1 text as UTF-8
    EXPECT_EQ(e["PackagePath"], "Skins");
    // The raw reference, not a path: Texture is the third import.
    EXPECT_EQ(e["SuperRef"], -3);
    EXPECT_EQ(e["ObjectFlags"], 0x000F0004);
    EXPECT_EQ(e["SerialSize"], 3);
    // The offset depends on how the builder lays out the tables, so only a lower bound is checked.
    EXPECT_GT(e["SerialOffset"].get<int>(), 60);
    EXPECT_EQ(j["Exports"][0]["SerialSize"], 0);
}

TEST(PackageCommand, TextShowsTheSameFacts) {
    TempDir dir;
    const CliResult run = RunPackage({WriteSample(dir).string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Each piece is searched for separately, so their order is not checked. The last one stops
    // before the offset, whose value is not fixed here.
    for (const char* line :
         {"Version: 69\n", "Licensee: 0\n", "PackageFlags: 0x00000003\n",
          "Guid: A3A2A1A0A7A6A5A4ABAAA9A8AFAEADAC\n", "GameVariant: Unknown\n", "Names: 8\n",
          "Imports: 4\n", "Exports: 2\n", "  [0] None (flags 0x04070410)\n",
          "  [2] Texture (class Core.Class, package \"Engine\")\n",
          "(class \"Texture\", package \"Skins\", super \"Engine.Texture\", "
          "flags 0x000F0004, size 3, offset "}) {
        EXPECT_NE(run.Out.find(line), std::string::npos) << line << "\n" << run.Out;
    }
    EXPECT_EQ(run.Err, "");
}

TEST(PackageCommand, NotAPackageFailsWithTheReadersMessage) {
    TempDir dir;
    const auto file = dir.Write("readme.txt", "hello, this is text");
    const CliResult run = RunPackage({file.string(), "--json"});
    EXPECT_EQ(run.Code, 1);
    // A failed run must leave the output empty even with --json, so that a caller does not get
    // half a document.
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "ERROR! This isn't an Unreal package\n");

    const CliResult missing = RunPackage({(dir / "nothing.u").string()});
    EXPECT_EQ(missing.Code, 1);
    // rfind at position 0 is a starts-with test; the rest of the message is left open.
    EXPECT_EQ(missing.Err.rfind("Exception processing package ", 0), 0u) << missing.Err;
}

TEST(PackageCommand, BadUsage) {
    // In turn: no file, an option without a file, two files, an unknown option.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {"--json"}, {"a.u", "b.u"}, {"a.u", "--xml"}}) {
        const CliResult run = RunPackage(args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find("usage: pellisca-cli package FILE [--json]"), std::string::npos);
        EXPECT_EQ(run.Out, "");
    }
}

TEST(PackageCommand, RealPackageListsAsJson) {
    const auto data = test::SharedTestData();
    if (data.empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    const CliResult run = RunPackage({(data / "deusex" / "OpenDX.u").string(), "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto j = nlohmann::ordered_json::parse(run.Out);
    EXPECT_EQ(j["Version"], 68);
    EXPECT_EQ(j["Licensee"], 32);
    EXPECT_EQ(j["Exports"].size(), 3611u);

    // Every real package lists, as text and as JSON that parses.
    for (const char* folder : {"utx", "playermesh", "mesh", "script"}) {
        for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".u" && ext != ".utx") {
                continue;
            }
            const CliResult json = RunPackage({entry.path().string(), "--json"});
            ASSERT_EQ(json.Code, 0) << entry.path() << json.Err;
            // accept only checks the syntax, and reports bad text by its result instead of
            // throwing.
            EXPECT_TRUE(nlohmann::ordered_json::accept(json.Out)) << entry.path();
            EXPECT_EQ(RunPackage({entry.path().string()}).Code, 0) << entry.path();
        }
    }
}

} // namespace
} // namespace pellisca::cli
