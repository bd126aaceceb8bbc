/*
 * Runs the commands of pellisca-cli inside the test process and checks the exit code, the standard
 * output and the error output. The tests that need models or settings write them into a temporary
 * home folder first, which Run passes on with --home. Success gives 0, a command that could not do
 * its work gives 1, and a wrong command line gives 2 with the usage text. JSON output is parsed to
 * compare values, while the order of its fields is checked in the raw text.
 */
#include "cli/Cli.h"

#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pellisca::test {
namespace {

class Cli : public ::testing::Test {
protected:
    // The home option goes in front of the command: {"models"} becomes --home, the folder, models.
    // Tests pass false when the command line must reach the program untouched or names a home of
    // its own.
    CliResult Run(std::vector<std::string> args, bool withHome = true) {
        if (withHome) {
            args.insert(args.begin(), {"--home", home.Path().string()});
        }
        return CaptureCli(args);
    }
    // Output that is not JSON records a failure and gives null, whose size is 0, so the size
    // assertions that follow stop the test before an element is read.
    nlohmann::json Json(const CliResult& result) { return ParseOutput<nlohmann::json>(result); }

    // GoogleTest builds a new fixture for each test, so files written here are not seen by the
    // next one.
    TempDir home;
};

TEST_F(Cli, BadUsageGivesTwoAndAUsageText) {
    // In order: no command, an unknown command, an unknown option before the command, an option
    // without its value, an unknown option of a command, and an argument too many.
    const std::vector<std::vector<std::string>> cases = {
        {},         {"no-such-command"}, {"--bogus", "models"},
        {"--home"}, {"models", "--xml"}, {"info", "extra"},
    };
    for (const auto& args : cases) {
        auto result = Run(args, false);
        EXPECT_EQ(result.Code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.Err.find("usage: pellisca-cli"), std::string::npos) << result.Err;
    }
}

TEST_F(Cli, HelpListsTheCommands) {
    auto result = Run({"--help"}, false);
    EXPECT_EQ(result.Code, 0);
    for (const char* command : {"info", "models", "update-models"}) {
        EXPECT_NE(result.Out.find(command), std::string::npos) << command;
    }
}

// Every command the help lists has a row of the README's command table.
TEST_F(Cli, TheReadmeTableNamesEveryCommand) {
    const std::string readme = ReadText(PELLISCA_README);
    ASSERT_NE(readme.find("| Command | What it does |"), std::string::npos);
    const std::string help = Run({"--help"}, false).Out;
    // The first line read is "commands:" itself, which the indentation test below passes over.
    std::istringstream lines(help.substr(help.find("commands:\n")));
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
        // "  NAME ARGS..." lines; the summaries are indented further.
        if (!line.starts_with("  ") || line.starts_with("   ")) {
            continue;
        }
        // For "  models [--json]" the next space is at 8, so 6 characters are taken from 2:
        // "models". With no space after the name the count is huge and substr stops at the end of
        // the line.
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        ++commands;
        // A command either opens its row or follows another one in the same cell after a comma.
        // The closing backtick is not compared, because arguments may follow the name.
        EXPECT_TRUE(readme.find("| `" + name) != std::string::npos ||
                    readme.find(", `" + name) != std::string::npos)
            << name << " has no row in README.md";
    }
    // If the layout of the help changed so that no line matched, the loop would check nothing and
    // still pass; this count prevents that.
    EXPECT_GE(commands, 10);
}

TEST_F(Cli, MissingHomeFolderIsRefused) {
    // The command line is well formed and only the folder is missing, hence 1 and not 2.
    auto result = Run({"--home", (home / "absent").string(), "models"}, false);
    EXPECT_EQ(result.Code, 1);
    EXPECT_NE(result.Err.find("absent"), std::string::npos);
}

TEST_F(Cli, ModelsJsonHasTheFieldsInOrder) {
    auto file = ModelFileBuilder::SecondLayout("Foo", "Foo Model")
                    .Key("Mesh", "FooPkg.Foo")
                    .Key("ScaleX", "0.1")
                    .Key("Preset1", "Back;0;0;-2000")
                    .Part(1, "Body", "128x64")
                    .Key("Team", "Yes")
                    .Part(2, "Talk")
                    .Key("TalkTexture", "Yes")
                    .WritePlain(home / "CustomModels/Foo.plke");
    // Only section 1 gets a wire image, so the output must show both a filled Wire and a null one.
    WriteWireBeside(file, 1, 16, 8);
    auto result = Run({"models", "--json"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    auto json = Json(result);
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 1u);
    const auto& model = json[0];
    std::vector<std::string> keys;
    for (const auto& item : model.items()) {
        keys.push_back(item.key());
    }
    // nlohmann::json (not ordered) sorts keys: compare with the raw text instead.
    auto position = [&](const std::string& key) { return result.Out.find("\"" + key + "\""); };
    const char* order[] = {"Location",
                           "GameIsUT",
                           "Name",
                           "Prefix",
                           "Parts",
                           "HasMasked",
                           "File3D",
                           "Mesh",
                           "MirrorX",
                           "ScaleX",
                           "ScaleY",
                           "ScaleZ",
                           "OffsetX",
                           "OffsetY",
                           "OffsetZ",
                           "Pitch",
                           "Roll",
                           "Turn",
                           "TalkTextureIndex",
                           "Presets",
                           "AMS",
                           "RecommendedFirstFace",
                           "JustOneSkin",
                           "FirstFourCheck",
                           "URL",
                           "SDK",
                           "Author"};
    // The count catches a field that was added or dropped, which the comparison of neighbours
    // below could miss, for instance a new field between two known ones.
    EXPECT_EQ(keys.size(), std::size(order));
    // The search finds the first occurrence, so "Name", which comes back inside Parts and Presets,
    // is matched at the model's own field.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        EXPECT_LT(position(order[i - 1]), position(order[i])) << order[i];
    }
    EXPECT_EQ(model["Location"], "CustomModels/Foo.plke|Model");
    EXPECT_EQ(model["ScaleX"], 0.1);
    // This is the section number 2, not the position 1 that the section has in Parts.
    EXPECT_EQ(model["TalkTextureIndex"], 2);
    ASSERT_EQ(model["Parts"].size(), 2u);
    EXPECT_EQ(model["Parts"][0]["Name"], "Body");
    EXPECT_EQ(model["Parts"][0]["Flags"], 1 | 0x2000);
    EXPECT_EQ(model["Parts"][0]["Width"], 128);
    EXPECT_EQ(model["Parts"][0]["Wire"]["Width"], 16);
    EXPECT_EQ(model["Parts"][0]["Wire"]["Height"], 8);
    EXPECT_TRUE(model["Parts"][1]["Wire"].is_null());
    EXPECT_EQ(model["Parts"][1]["FormatTeamFace"], "%SKIN%%SECTION%T_%TEAM%%FACE%");
    ASSERT_EQ(model["Presets"].size(), 1u);
    // "Back;0;0;-2000" gives a name and three camera values; the target, which the entry leaves
    // out, is written as zeros.
    EXPECT_EQ(model["Presets"][0], nlohmann::json({{"Name", "Back"},
                                                   {"CameraX", 0.0},
                                                   {"CameraY", 0.0},
                                                   {"CameraZ", -2000.0},
                                                   {"TargetX", 0.0},
                                                   {"TargetY", 0.0},
                                                   {"TargetZ", 0.0}}));
}

TEST_F(Cli, ModelsPlainOutputShowsEachModel) {
    ModelFileBuilder::SecondLayout("Foo", "Foo Model")
        .Key("Author", "Ann")
        .Part(1, "Body")
        .WritePlain(home / "CustomModels/Foo.plke");
    auto result = Run({"models"});
    EXPECT_EQ(result.Code, 0);
    EXPECT_NE(result.Out.find("Foo: Foo Model (by Ann)"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("Section 1, Textures are 256x256"), std::string::npos);
}

// A is read before B, whose ScaleX is not a number. The output must still be complete JSON holding
// A, with the error kept apart on the other stream.
TEST_F(Cli, ModelsStoppedByAnErrorListsWhatWasReadAndFails) {
    ModelFileBuilder::SecondLayout("A", "A").WritePlain(home / "CustomModels/A.plke");
    ModelFileBuilder::SecondLayout("B", "B")
        .Key("Mesh", "P.M")
        .Key("ScaleX", "big")
        .WritePlain(home / "CustomModels/B.plke");
    auto result = Run({"models", "--json"});
    EXPECT_EQ(result.Code, 1);
    auto json = Json(result);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["Prefix"], "A");
    EXPECT_NE(result.Err.find("'big'"), std::string::npos) << result.Err;
}

// The model is written with a ModelDef section and a Section1 line, yet is listed under Model once
// packed. The packed file replaces the plain one.
TEST_F(Cli, UpdateModelsPacksAndLists) {
    ModelFileBuilder()
        .Section("ModelDef")
        .Key("Prefix", "Foo")
        .Key("Section1", "Body, TEAM")
        .WritePlain(home / "CustomModels/Foo.plke");
    auto result = Run({"update-models", "--json"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    auto json = Json(result);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["Location"], "CustomModels/Foo.plkez|Model");
    EXPECT_TRUE(std::filesystem::exists(home / "CustomModels/Foo.plkez"));
    EXPECT_FALSE(std::filesystem::exists(home / "CustomModels/Foo.plke"));

    // A second command has to read the packed file again, which shows that the team flag was
    // stored and not just printed.
    auto again = Json(Run({"models", "--json"}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["Parts"][0]["Flags"], 1 | 0x2000);
}

TEST_F(Cli, InfoNamesHomeSettingsAndGameFolder) {
    // The setting ends in a slash and the reported folder does not. The folder is never created,
    // so GameDirExists is false while the command still succeeds.
    home.Write("pellisca.ini", std::string("[Configuration]\r\nUnrealTournamentDirectory=") +
                                   (home / "UT/").string() + "\r\n");
    auto result = Run({"info", "--json"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    auto json = Json(result);
    EXPECT_EQ(json["Home"], home.Path().string());
    EXPECT_EQ(json["SettingsFile"], (home / "pellisca.ini").string());
    EXPECT_EQ(json["GameDir"], (home / "UT").string());
    EXPECT_EQ(json["GameDirSource"], "setting");
    EXPECT_EQ(json["GameDirExists"], false);

    // The settings file is still in place, so this shows that the command line wins over it.
    auto overridden = Json(Run({"--game-dir", "/games/ut", "info", "--json"}));
    EXPECT_EQ(overridden["GameDir"], "/games/ut");
    EXPECT_EQ(overridden["GameDirSource"], "command line");
}

TEST_F(Cli, InfoSaysWhenTheGameFolderDoesNotExist) {
    const std::filesystem::path game = home / "UT";
    const std::string line = "Game folder: " + game.string() + " (command line)\n";
    const std::string note = "The game folder does not exist: " + game.string() + "\n";
    auto absent = Run({"--game-dir", game.string(), "info"});
    ASSERT_EQ(absent.Code, 0) << absent.Err;
    // Comparing the end of the output proves that the note is the last line here, and that it is
    // gone once the folder exists.
    EXPECT_TRUE(absent.Out.ends_with(line + note)) << absent.Out;

    std::filesystem::create_directories(game);
    auto present = Run({"--game-dir", game.string(), "info"});
    EXPECT_TRUE(present.Out.ends_with(line)) << present.Out;
    EXPECT_EQ(Json(Run({"--game-dir", game.string(), "info", "--json"}))["GameDirExists"], true);
}

} // namespace
} // namespace pellisca::test
