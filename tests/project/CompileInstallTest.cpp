/*
 * Runs InstallCompiledFiles on real files in a temporary folder and checks where the package and
 * the definition file land. The fixture writes both source files under "out" but leaves the game
 * folder uncreated, so each test first lays out the folders it needs. One test covers a successful
 * install over names in mixed letter case. A parameterised one breaks the layout, then checks the
 * error text and whether the package had already been copied.
 */
#include "project/CompileInstall.h"

#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca::test {
namespace {

class CompileInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        package = dir.Write("out/MySkins.utx", std::string_view("package bytes"));
        definition = dir.Write("out/MySkins.int", std::string_view("[Public]\r\n"));
    }
    TempDir dir;
    // Just a path: nothing creates the folder here, which lets NoGameFolder run with an empty
    // Setup. It is built from dir, so dir has to be declared before it.
    std::filesystem::path game = dir / "Game";
    std::filesystem::path package, definition;
};

TEST_F(CompileInstallTest, FindsTheFoldersAndFilesInAnyLetterCase) {
    dir.Write("Game/textures/myskins.UTX", std::string_view("old package"));
    dir.Write("Game/SYSTEM/keep.txt", std::string_view("x"));
    const TInstallTargets targets = InstallCompiledFiles(game, package, definition);
    EXPECT_EQ(targets.PackageFile, game / "textures/myskins.UTX");
    EXPECT_EQ(targets.DefinitionFile, game / "SYSTEM/MySkins.int");
    EXPECT_EQ(ReadText(game / "textures/myskins.UTX"), "package bytes");
    EXPECT_EQ(ReadText(game / "SYSTEM/MySkins.int"), "[Public]\r\n");
    // No second package in another letter case (asked of the folder's
    // listing: a file system without case sees the same file under both).
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game / "textures")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"myskins.UTX"});
}

struct FailureCase {
    const char* Name;
    std::function<void(TempDir&)> Setup;
    std::string Expected; // part of the message
    // True where the second of the two copies fails: the package that went in first is not taken
    // out again.
    bool PackageCopied;
};

class CompileInstallFailure : public CompileInstallTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CompileInstallFailure, IsReported) {
    GetParam().Setup(dir);
    try {
        InstallCompiledFiles(game, package, definition);
        // FAIL returns from the test, so the check after the catch is reached once the expected
        // exception has arrived.
        FAIL() << "install reported success";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Expected), std::string::npos) << e.what();
    }
    std::error_code ec;
    EXPECT_EQ(std::filesystem::exists(game / "Textures/MySkins.utx", ec), GetParam().PackageCopied);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CompileInstallFailure,
    ::testing::Values(
        FailureCase{"NoGameFolder", [](TempDir&) {}, "The game folder does not exist", false},
        FailureCase{"NoSystemFolder",
                    [](TempDir& d) { std::filesystem::create_directories(d / "Game/Textures"); },
                    "has no System folder", false},
        // The target is a folder: the copy fails after the package went in.
        FailureCase{"TargetInTheWay",
                    [](TempDir& d) {
                        std::filesystem::create_directories(d / "Game/Textures");
                        // The child x is made along with MySkins.int, so a non-empty folder stands
                        // where the definition file should go.
                        std::filesystem::create_directories(d / "Game/System/MySkins.int/x");
                    },
                    "MySkins.int", true}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
} // namespace pellisca::test
