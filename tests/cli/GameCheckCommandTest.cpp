/*
 * Runs the game-check command through CaptureCli and judges it by its exit code, its output and
 * its error stream. The early tests write a small skin package with its .int text into one
 * temporary folder; the later ones write a model and a project into the home folder. Each test
 * then goes through the fixture's Run, which supplies the home and the command name, and either
 * parses the JSON or searches the plain text. GoogleTest builds a new fixture for each test, so
 * the folders start empty and no test depends on another.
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
    CliResult Run(std::vector<std::string> args) {
        // The home option has to stand before the command name and the caller's arguments after
        // it: {"--json"} becomes --home, the folder, game-check, --json.
        args.insert(args.begin(), {"--home", home.Path().string(), "game-check"});
        return CaptureCli(args);
    }

    // Project tests put their CustomModels folder and the project here, where --home lets the
    // command find the model. Packages go to the other folder, so they are reached by the path
    // given and not through the home.
    TempDir home;
    TempDir files;
};

TEST_F(GameCheckCommand, JsonListsSkinsLoadsAndMessages) {
    const auto package = WriteSkinPackage(
        files, "CommandoTest", Textures("cmdo1 cmdo2 cmdo2Bob cmdo3 cmdo4"), CommandoInt);
    const CliResult result = Run({"--package", package.string(), "--class", "TMale1", "--json"});
    // The portrait warning checked below is part of this run, so a warning alone must leave the
    // exit code at 0.
    EXPECT_EQ(result.Code, 0) << result.Err << result.Out;
    // ordered_json keeps the keys in the order they were printed. The default json type sorts
    // them, which would give Loads, Messages, Skins and make the order check below meaningless.
    const auto json = ParseOutput<nlohmann::ordered_json>(result);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Skins", "Loads", "Messages"}));
    // Has to be an ASSERT: indexing an empty constant array with [0] is undefined, so the test
    // must stop here when the list is empty.
    ASSERT_EQ(json["Skins"].size(), 1u);
    // The skin's value is the texture name without its slot digit, cmdo1 giving cmdo, and the
    // face's value is what follows the digit in cmdo2Bob. ordered_json also compares key order, so
    // Label, Value, Faces is fixed as well.
    EXPECT_EQ(json["Skins"][0],
              nlohmann::ordered_json::parse(R"({"Label": "Red Guard", "Value": "CommandoTest.cmdo",
                  "Faces": [{"Label": "Bob", "Value": "CommandoTest.Bob"}]})"));
    // The red team's first team slot: cmdo3T_0 is missing, the plain cmdo3 is loaded.
    bool seen = false;
    // The wanted load is searched for, as its place in the list is not part of the test. The flag
    // is needed because a loop that finds no match would otherwise pass without checking anything.
    for (const auto& load : json["Loads"]) {
        // Slots are strings counted from 0 while texture names count from 1: slot "2" asks for
        // cmdo3, here with T_0 added for the red team.
        if (load["Face"] == "CommandoTest.Bob" && load["Team"] == "red" && load["Slot"] == "2") {
            EXPECT_EQ(load, nlohmann::ordered_json::parse(R"({"Skin": "CommandoTest.cmdo",
                "Face": "CommandoTest.Bob", "Team": "red", "Slot": "2",
                "Texture": "CommandoTest.cmdo3T_0", "Found": false,
                "Fallback": "CommandoTest.cmdo3"})"));
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    ASSERT_FALSE(json["Messages"].empty());
    std::vector<std::string> messageKeys;
    for (const auto& [key, value] : json["Messages"][0].items()) {
        messageKeys.push_back(key);
    }
    EXPECT_EQ(messageKeys, (std::vector<std::string>{"Level", "Entry", "Text"}));
    bool portrait = false;
    for (const auto& message : json["Messages"]) {
        // Only the start of the text is compared, so its remainder may change. Once one message
        // has matched, the short-circuit keeps the result true for the rest of the loop.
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
    // The class was given as tmale1 and is printed as TMale1: the name is matched without regard
    // to case and shown in its own spelling.
    EXPECT_TRUE(result.Out.starts_with("Skins listed for TMale1 (mesh Commando):\n"
                                       "  Red Guard = CommandoTest.cmdo\n"
                                       "      face Bob = CommandoTest.Bob\n"))
        << result.Out;
    // The .int still names cmdo1, which this package lacks. Slot 1 is expected from CommandoSkins
    // too, although the package has a cmdo2 of its own, because the default skin takes the place
    // of the whole skin.
    EXPECT_NE(result.Out.find("  CommandoTest.cmdo | CommandoTest.Bob | red:  0=cmdo1 (missing: "
                              "CommandoSkins.cmdo1)  1=CommandoSkins.cmdo2"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("  error: CommandoTest.cmdo1: The skin 'CommandoTest.cmdo' has no "
                              "texture 'CommandoTest.cmdo1' (slot 0)"),
              std::string::npos)
        << result.Out;
    // The line breaks at both ends make this match a complete line, and the counts of one check
    // the singular words.
    EXPECT_NE(result.Out.find("\nThe game lists 1 skin with 1 face for Commando; 1 error.\n"),
              std::string::npos)
        << result.Out;

    // The .int alone: its names stand for the package's textures.
    result = Run({"--int", (files / "CommandoTest.int").string(), "--class", "TMale1", "--json"});
    // The same definitions gave exit code 1 above, where cmdo1 was missing from the package.
    // Without a package there is nothing to miss, so the code is 0.
    EXPECT_EQ(result.Code, 0) << result.Err << result.Out;

    struct Bad {
        std::vector<std::string> Args;
        int Code;
    };
    // Code 2 stands for a command line that cannot be used: no class, an option without its value,
    // a surplus argument, no input. Code 1 stands for a well-formed command that fails on its
    // content, such as an unknown class or an absent package.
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
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--package", package.string(), "--class", "TMale1", "--game-dir", gameDir},
             {"--package", package.string(), "--class", "TMale1"}}) {
        std::vector<std::string> withGlobal = args;
        // The length tells the cases apart: six arguments carry --game-dir after the command, four
        // leave it to be placed before the command as a global option. Another case with four
        // arguments would take the global route too.
        if (args.size() == 4) {
            withGlobal = {"--home", home.Path().string(), "--game-dir", gameDir, "game-check"};
            withGlobal.insert(withGlobal.end(), args.begin(), args.end());
        }
        // The global form already holds the home and the command name, so it bypasses Run, which
        // would add them a second time.
        const CliResult result = args.size() == 4 ? CaptureCli(withGlobal) : Run(args);
        // The first test runs an equal package without the game folder and gets 0; the double name
        // is what turns this into 1.
        EXPECT_EQ(result.Code, 1) << result.Out << result.Err;
        EXPECT_NE(result.Out.find("  error: CommandoTest.cmdo2Bob: The name "
                                  "'CommandoTest.cmdo2Bob' is registered twice (CommandoTest.int "
                                  "line 3, Twice.int line 2)"),
                  std::string::npos)
            << result.Out;
    }
}

TEST_F(GameCheckCommand, AProjectNotCompiledIsCompiledIntoATemporaryFolder) {
    auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
    // The format joins the skin and the section number: abcd and section 1 give the texture abcd1.
    model.Part(1, "Body").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.WritePlain(home / "CustomModels/abc.plke");
    ProjectBuilder builder;
    builder.Group("abcd", "Blue Steel");
    WriteTextureBmp(home / "tex/body.bmp", 8, 8, 1);
    builder.Add("abcd", 1, "", "< Default >", "tex/body.bmp");
    const auto project = home / "abcSkinsPack.plk";
    builder.WriteTo(project);

    const CliResult result = Run({project.string(), "--json"});
    const auto json = ParseOutput<nlohmann::ordered_json>(result);
    ASSERT_EQ(json["Skins"].size(), 1u) << result.Out << result.Err;
    EXPECT_EQ(json["Skins"][0]["Label"], "Blue Steel");
    // The package part comes from the project's file name, the skin part from its group.
    EXPECT_EQ(json["Skins"][0]["Value"], "abcSkinsPack.abcd");
    // Nothing is written beside the project.
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsPack.utx"));
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsPack.int"));
}

// The project abcSkinsPack.plk on the model abc: sections Body (team),
// Head (face), Legs (team) and Belt, and the model keys given.
std::filesystem::path
WriteAbcProject(const TempDir& home, const std::vector<std::pair<std::string, std::string>>& keys) {
    auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
    // These keys belong to the model as a whole, not to a section. An empty list leaves it with
    // neither a mesh nor a player class.
    for (const auto& [key, value] : keys) {
        model.Key(key, value);
    }
    // The section flags decide the derived rules, with each slot one below its section: Body and
    // Legs give team slots 0 and 2, Head gives face slot 1, and Belt, with no flag, gives fixed
    // slot 3. The expected note in the next test spells out these numbers.
    model.Part(1, "Body").Key("Team", "Yes").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.Part(2, "Head").Key("Face", "Yes").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.Part(3, "Legs").Key("Team", "Yes").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.Part(4, "Belt").Key("FormatNoTeamNoFace", "%SKIN%%SECTION%");
    model.WritePlain(home / "CustomModels/abc.plke");
    ProjectBuilder builder;
    builder.Group("abcd", "Blue Steel");
    WriteTextureBmp(home / "tex/body.bmp", 8, 8, 1);
    builder.Add("abcd", 1, "", "< Default >", "tex/body.bmp");
    const auto project = home / "abcSkinsPack.plk";
    builder.WriteTo(project);
    return project;
}

// A model without a recorded player class: the check says which rules it
// took; --class chooses others.
TEST_F(GameCheckCommand, AProjectWhoseModelRecordsNoClassSaysWhichRulesItTook) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> Keys;
        std::string Line; // the output's first line; empty when the model records a class
    };
    // The rows go from least to most recorded: nothing, a mesh that leads to TMale2, then a class
    // that overrides what the mesh alone would give. Each row writes its model and project to the
    // same paths as the row before.
    const Case cases[] = {
        {{},
         "The model records no player class: checked with rules derived from its sections "
         "(fixed slot 3, face slot 1, team slots 0 and 2). --class NAME checks with a class of "
         "the game."},
        {{{"Mesh", "SoldierSkins.Soldier"}},
         "The model records no player class: checked with the rules of TMale2 (its mesh "
         "Soldier). --class NAME checks with another class."},
        {{{"Mesh", "SoldierSkins.Soldier"}, {"PlayerClass", "TMale1"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const auto project = WriteAbcProject(home, c.Keys);
        const CliResult text = Run({project.string()});
        if (c.Line.empty()) {
            EXPECT_EQ(text.Out.find("records no player class"), std::string::npos) << text.Out;
            // The class comes from the model's PlayerClass but the mesh stays the model's own
            // Soldier. With --class TMale1 below, the listing shows Commando instead.
            EXPECT_NE(text.Out.find("\nSkins listed for TMale1 (mesh Soldier):\n"),
                      std::string::npos)
                << text.Out;
        } else {
            EXPECT_TRUE(text.Out.starts_with(c.Line + "\n\n")) << text.Out << text.Err;
        }
        // JSON keeps its output clean: the line goes to the error stream.
        const CliResult json = Run({project.string(), "--json"});
        EXPECT_TRUE(ParseOutput<nlohmann::ordered_json>(json).contains("Skins"));
        // One comparison covers both directions: the note must be present when a line is expected
        // and absent when the model records a class.
        EXPECT_EQ(json.Err.find("records no player class") != std::string::npos, !c.Line.empty())
            << json.Err;
        if (!c.Line.empty()) {
            EXPECT_NE(json.Err.find(c.Line + "\n"), std::string::npos) << json.Err;
        }
    }

    // --class goes over the model's rules: a stock class or a model prefix.
    const auto project = WriteAbcProject(home, {});
    // This project records no class, so the note would appear if --class were ignored.
    CliResult result = Run({project.string(), "--class", "tmale1"});
    EXPECT_NE(result.Out.find("\nSkins listed for TMale1 (mesh Commando):\n"), std::string::npos)
        << result.Out;
    EXPECT_EQ(result.Out.find("records no player class"), std::string::npos) << result.Out;
    result = Run({project.string(), "--class", "abc", "--json"});
    EXPECT_EQ(ParseOutput<nlohmann::ordered_json>(result)["Skins"].size(), 1u) << result.Out;
    EXPECT_EQ(result.Err.find("records no player class"), std::string::npos) << result.Err;
    result = Run({project.string(), "--class", "TNobody"});
    EXPECT_EQ(result.Code, 1);
    // The failure must leave the output empty, and the message repeats the name as it was typed.
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "pellisca-cli: no stock class and no model of the catalog is named "
                          "TNobody\n");
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsPack.utx"));
}

} // namespace
} // namespace pellisca::test
