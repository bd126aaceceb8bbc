// Folders named in any script: the home folder, the packed model, the
// project, its images and the game folder, from the command line to the
// files on the disk.
#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pellisca::test {
namespace {

namespace fs = std::filesystem;

// The names of a folder's entries as the file system holds them, in UTF-8.
std::vector<std::string> Listing(const fs::path& folder) {
    // Sorted listings let the test compare a whole folder at once, so extra entries fail it as
    // well as missing ones.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The native encoding of a path depends on the platform, while u8string() gives UTF-8. Its
        // elements are char8_t, so they are copied one by one into a plain string that can be
        // compared with the literals.
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Directory iteration has no defined order. Sorting by bytes fixes it, with ASCII before
    // Cyrillic: CustomModels, then Картинки, then Проекты 皮肤.
    std::sort(names.begin(), names.end());
    return names;
}

// Each command works on what the one before left on disk, so a non-zero exit code stops the test
// there and prints the error text.
TEST(UnicodePaths, ProjectModelImagesAndGameFolderKeepTheirNames) {
    TempDir root;
    const fs::path home = root / "Домашняя папка";
    const fs::path game = root / "ゲーム Unreal";
    auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
    model.Part(1, "Body", "8x8").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.WritePacked(home / "CustomModels/Ωmega.plkez");
    fs::create_directories(game / "System");
    fs::create_directories(game / "Textures");
    const fs::path project = home / "Проекты 皮肤/abcSkinsÉté.plk";
    // Only the folder is made here; the .plk file has to come from the new command.
    fs::create_directories(project.parent_path());
    const fs::path image = WriteTextureBmp(home / "Картинки/abcd1.bmp", 8, 8);

    const auto run = [&](std::vector<std::string> args) {
        // The list is taken by value, so the shared options can be put in front of the command
        // name without touching the caller's arguments.
        args.insert(args.begin(), {"--home", home.string(), "--game-dir", game.string()});
        return CaptureCli(args);
    };
    CliResult result = run({"new", project.string(), "--model", "abc"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    result = run({"import", project.string(), image.string()});
    ASSERT_EQ(result.Code, 0) << result.Err;
    result = run({"compile", project.string(), "--install"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    EXPECT_NE(result.Out.find(game.string()), std::string::npos) << result.Out;
    result = run({"compile", project.string(), "--umod"});
    ASSERT_EQ(result.Code, 0) << result.Err;

    // A folder created under a garbled name would show up here as an additional entry.
    EXPECT_EQ(Listing(home),
              (std::vector<std::string>{"CustomModels", "Картинки", "Проекты 皮肤"}));
    EXPECT_EQ(Listing(home / "Проекты 皮肤"),
              (std::vector<std::string>{"abcSkinsÉté.int", "abcSkinsÉté.plk", "abcSkinsÉté.umod",
                                        "abcSkinsÉté.utx"}));
    EXPECT_EQ(Listing(game / "Textures"), std::vector<std::string>{"abcSkinsÉté.utx"});
    EXPECT_EQ(Listing(game / "System"), std::vector<std::string>{"abcSkinsÉté.int"});

    result = run({"project", project.string(), "--json"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    const auto json = ParseOutput<nlohmann::json>(result);
    EXPECT_NE(result.Out.find("Картинки"), std::string::npos) << result.Out;
    EXPECT_EQ(json.value("Model", ""), "abc") << "the packed model was read";
}

} // namespace
} // namespace pellisca::test
