/*
 * Runs the game-check command on small skin packages, or on a project, and checks its JSON report,
 * its plain text and its exit codes. A test writes the files first, then hands their paths to Run.
 * What comes out depends on how the textures in the package fit the names registered in the .int
 * text: a registered texture that is missing is an error and gives exit code 1, while a missing
 * portrait is a warning and leaves the code at 0.
 */
#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/SkinPackageFiles.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca::test {
namespace {

constexpr const char* CommandoInt =
    "[Public]\n"
    "Object=(Name=CommandoTest.cmdo1,Class=Texture,Description=\"Red Guard\")\n"
    "Object=(Name=CommandoTest.cmdo2Bob,Class=Texture,Description=Bob)\n";

class GameCheckCommand : public ::testing::Test {
protected:
    // Adds the command name as well as the home, so args holds just what follows "game-check". A
    // test that needs another global option before the command has to call CaptureCli itself.
    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string(), "game-check"});
        return CaptureCli(args);
    }

    TempDir home;
    TempDir files;
};

TEST_F(GameCheckCommand, JsonListsSkinsLoadsAndMessages) {
    // Both registered names have their textures. The team variants and Bob's portrait are absent,
    // which yields fallbacks and warnings but no error, so the exit code stays 0.
    const auto package = WriteSkinPackage(
        files, "CommandoTest", Textures("cmdo1 cmdo2 cmdo2Bob cmdo3 cmdo4"), CommandoInt);
    const CliResult result = Run({"--package", package.string(), "--class", "TMale1", "--json"});
    EXPECT_EQ(result.Code, 0) << result.Err << result.Out;
    // ordered_json keeps the keys in the order they were written; the plain json type sorts them,
    // and the key order checks below would then prove nothing.
    const auto json = ParseOutput<nlohmann::ordered_json>(result);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Skins", "Loads", "Messages"}));
    ASSERT_EQ(json["Skins"].size(), 1u);
    EXPECT_EQ(json["Skins"][0],
              nlohmann::ordered_json::parse(R"({"Label": "Red Guard", "Value": "CommandoTest.cmdo",
                  "Faces": [{"Label": "Bob", "Value": "CommandoTest.Bob"}]})"));
    // The red team's first team slot: cmdo3T_0 is missing, the plain cmdo3 is loaded.
    bool seen = false;
    // The load is searched for, so neither the number of loads nor their order matters; seen
    // catches the case where it is not listed.
    for (const auto& load : json["Loads"]) {
        // Slots count from 0 while texture names count from 1, so slot "2" is the texture cmdo3.
        // The values are strings in the JSON, the slot included.
        if (load["Face"] == "CommandoTest.Bob" && load["Team"] == "red" && load["Slot"] == "2") {
            EXPECT_EQ(load, nlohmann::ordered_json::parse(R"({"Skin": "CommandoTest.cmdo",
                "Face": "CommandoTest.Bob", "Team": "red", "Slot": "2",
                "Texture": "CommandoTest.cmdo3T_0", "Found": false,
                "Fallback": "CommandoTest.cmdo3"})"));
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    // Has to be fatal, because element 0 is read below.
    ASSERT_FALSE(json["Messages"].empty());
    std::vector<std::string> messageKeys;
    for (const auto& [key, value] : json["Messages"][0].items()) {
        messageKeys.push_back(key);
    }
    EXPECT_EQ(messageKeys, (std::vector<std::string>{"Level", "Entry", "Text"}));
    bool portrait = false;
    for (const auto& message : json["Messages"]) {
        // The entry is the registered name cmdo2Bob; the portrait is looked for under the same
        // skin and face with section 5, cmdo5Bob.
        portrait = portrait ||
                   (message["Level"] == "warning" && message["Entry"] == "CommandoTest.cmdo2Bob" &&
                    message["Text"].get<std::string>().starts_with(
                        "The face 'cmdo2Bob' has no portrait 'cmdo5Bob'"));
    }
    EXPECT_TRUE(portrait) << result.Out;
}

TEST_F(GameCheckCommand, PlainTextAndExitCodes) {
    const auto package =
        WriteSkinPackage(files, "CommandoTest", Textures("cmdo2 cmdo2Bob"), CommandoInt);
    // cmdo1 is missing: the game shows the default skin, an error.
    CliResult result = Run({"--package", package.string(), "--class", "tmale1"});
    EXPECT_EQ(result.Code, 1) << result.Err;
    // The class was given as "tmale1" and comes back as "TMale1", so the lookup ignores case and
    // the report uses the known spelling.
    EXPECT_TRUE(result.Out.starts_with("Skins listed for TMale1 (mesh Commando):\n"
                                       "  Red Guard = CommandoTest.cmdo\n"
                                       "      face Bob = CommandoTest.Bob\n"))
        << result.Out;
    // The missing first texture affects more than its own slot: slot 1 also comes from
    // CommandoSkins, although the package does hold cmdo2.
    EXPECT_NE(result.Out.find("  CommandoTest.cmdo | CommandoTest.Bob | red:  0=cmdo1 (missing: "
                              "CommandoSkins.cmdo1)  1=CommandoSkins.cmdo2"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("  error: CommandoTest.cmdo1: The skin 'CommandoTest.cmdo' has no "
                              "texture 'CommandoTest.cmdo1' (slot 0)"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("\nThe game lists 1 skin with 1 face for Commando; 1 error.\n"),
              std::string::npos)
        << result.Out;

    // The .int alone: its names stand for the package's textures.
    result = Run({"--int", (files / "CommandoTest.int").string(), "--class", "TMale1", "--json"});
    // The same definitions gave 1 above. Without a package there is no texture list to compare
    // them with, so cmdo1 counts as present.
    EXPECT_EQ(result.Code, 0) << result.Err << result.Out;

    struct Bad {
        std::vector<std::string> Args;
        int Code;
    };
    // Code 2 is for a command line that cannot be used: no class, an option without its value, an
    // extra argument or no input. Code 1 is for a well-formed command whose class or file does not
    // exist.
    const Bad bad[] = {
        {{"--package", package.string()}, 2},
        {{"--package", package.string(), "--class"}, 2},
        {{"--package", package.string(), "--class", "TMale1", "extra"}, 2},
        {{"--package", package.string(), "--class", "NoSuchClass"}, 1},
        {{"--package", (files / "missing.utx").string(), "--class", "TMale1"}, 1},
        {{"--class", "TMale1"}, 2},
    };
    for (const Bad& b : bad) {
        result = Run(b.Args);
        EXPECT_EQ(result.Code, b.Code) << b.Args.back() << result.Err;
        EXPECT_FALSE(result.Err.empty());
    }
}

TEST_F(GameCheckCommand, TheGameFolderAddsItsOtherDefinitionFiles) {
    const auto package = WriteSkinPackage(
        files, "CommandoTest", Textures("cmdo1 cmdo2 cmdo2Bob cmdo3 cmdo4"), CommandoInt);
    files.Write("UT/System/Twice.int",
                "[Public]\nObject=(Name=CommandoTest.cmdo2Bob,Class=Texture)\n");
    const std::string gameDir = (files / "UT").string();
    // The game folder is given once after the command name and once as a global option before it;
    // both must lead to the same finding.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--package", package.string(), "--class", "TMale1", "--game-dir", gameDir},
             {"--package", package.string(), "--class", "TMale1"}}) {
        std::vector<std::string> withGlobal = args;
        // The size tells the two cases apart: six arguments when the game folder is among them,
        // four when it still has to be put in front of the command.
        if (args.size() == 4) {
            withGlobal = {"--home", home.Path().string(), "--game-dir", gameDir, "game-check"};
            withGlobal.insert(withGlobal.end(), args.begin(), args.end());
        }
        const CliResult result = args.size() == 4 ? CaptureCli(withGlobal) : Run(args);
        EXPECT_EQ(result.Code, 1) << result.Out << result.Err;
        EXPECT_NE(result.Out.find("  error: CommandoTest.cmdo2Bob: The name "
                                  "'CommandoTest.cmdo2Bob' is registered twice (CommandoTest.int "
                                  "line 3, Twice.int line 2)"),
                  std::string::npos)
            << result.Out;
    }
}

TEST_F(GameCheckCommand, AProjectNotCompiledIsCompiledIntoATemporaryFolder) {
    // The model goes into the home folder that Run passes, where the compile of the project looks
    // for it.
    auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
    model.Part(1, "Body").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.WritePlain(home / "CustomModels/abc.plke");
    ProjectBuilder builder;
    builder.Group("abcd", "Blue Steel");
    WriteTextureBmp(home / "tex/body.bmp", 8, 8, 1);
    builder.Add("abcd", 1, "", "< Default >", "tex/body.bmp");
    const auto project = home / "abcSkinsPack.plk";
    builder.WriteTo(project);

    // The project's path takes the place of both --package and --class.
    const CliResult result = Run({project.string(), "--json"});
    const auto json = ParseOutput<nlohmann::ordered_json>(result);
    ASSERT_EQ(json["Skins"].size(), 1u) << result.Out << result.Err;
    EXPECT_EQ(json["Skins"][0]["Label"], "Blue Steel");
    // The package name comes from the project's file name and the skin from its group:
    // abcSkinsPack and abcd.
    EXPECT_EQ(json["Skins"][0]["Value"], "abcSkinsPack.abcd");
    // Nothing is written beside the project.
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsPack.utx"));
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsPack.int"));
}

} // namespace
} // namespace pellisca::test
