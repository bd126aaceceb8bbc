/*
 * Runs the project commands through CaptureCli and checks their exit codes, output, error text and
 * the files they leave. Tests of the fixture get a fresh temporary home with a small model, write
 * a project with the new command or with ProjectBuilder, and then name that file to later
 * commands, so the file is what carries state from one run to the next. Code 0 stands for success,
 * 1 for a refusal or an incomplete project and 2 for bad usage. The last test takes the built
 * folder as its home instead and is skipped when files are missing there.
 */
#include "cli/Cli.h"
#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca::test {
namespace {

// The four name formats every part of the test model uses.
ModelFileBuilder& Formats(ModelFileBuilder& builder) {
    // The keys go to the part begun last, so this is called on a chain that starts with Part. For
    // skin "abcd" the formats give "abcd3" (section 3), "abcd2john" (face john), "abcd1T_0" (team
    // 0) and, for team 1 with face johnny, "abcd0T_1john": there section 1 is written as 0 and the
    // face is cut to four letters.
    return builder.Key("FormatNoTeamNoFace", "%SKIN%%SECTION%")
        .Key("FormatNoTeamFace", "%SKIN%%SECTION%%FACE%")
        .Key("FormatTeamNoFace", "%SKIN%%SECTION%T_%TEAM%")
        .Key("FormatTeamFace", "%SKIN%%SECTION0%T_%TEAM%%FIRSTFOUR%");
}

// A home folder with the model "abc": 1 "Body" (Team, TeamNeed), 2 "Head"
// (Face, FaceNeed, DefaultNeed), 3 "Belt" (Masked).
class ProjectCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
        // Only Body states a size, the same 8x8 that Texture writes by default. Head and Belt
        // state none, and one test gives Belt a 4x4 image.
        Formats(model.Part(1, "Body", "8x8").Key("Team", "Need"));
        Formats(model.Part(2, "Head").Key("Face", "Need").Key("Default", "Need"));
        Formats(model.Part(3, "Belt").Key("Masked", "Yes"));
        model.WritePlain(home / "CustomModels/abc.plke");
    }

    CliResult Run(std::vector<std::string> args) {
        // The list is the function's own copy, so a caller can reuse its arguments, for example in
        // a failure message. The option goes in front of the command and keeps the run inside the
        // temporary home.
        args.insert(args.begin(), {"--home", home.Path().string()});
        return CaptureCli(args);
    }

    nlohmann::ordered_json Json(const CliResult& result) {
        // The ordered type keeps members as they were printed; plain nlohmann::json would sort
        // them by name and the checks made with Keys would lose their meaning.
        return ParseOutput<nlohmann::ordered_json>(result);
    }

    // A texture file below the home folder; returns its stored name.
    std::string Texture(const std::string& name, int bitsPerPixel = 24, int size = 8) {
        // The returned name is relative, the form a project file stores. For use on the command
        // line the home folder has to be put in front, as the import tests do.
        WriteTextureBmp(home / ("tex/" + name), size, size, 1, bitsPerPixel);
        return "tex/" + name;
    }

    std::string ProjectFile(const std::string& name = "abcSkinsTest.plk") {
        // The default name begins with "abcSkins", which the new command demands for the model
        // "abc".
        return (home / name).string();
    }

    TempDir home;
};

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST_F(ProjectCommands, NewFollowsThePrefixRule) {
    struct Case {
        std::string File;
        int Code;
        std::string Err;
    };
    // The cases stand for a bare prefix with nothing after it, the prefix of another model, a
    // prefix one letter short ("abcSkin1"), and the right prefix in other letter case, which is
    // accepted.
    const Case cases[] = {
        {"abcSkins.plk", 1,
         "Creating: Filename needs something more after the prefix. Will not create.\n"},
        {"xyzSkins1.plk", 1,
         "Creating: Filename prefix is incorrect: the name must begin with \"abcSkins\". "
         "Will not create.\n"},
        {"abcSkin1.plk", 1,
         "Creating: Filename prefix is incorrect: the name must begin with \"abcSkins\". "
         "Will not create.\n"},
        {"ABCSKINSred.plk", 0, ""},
    };
    for (const auto& c : cases) {
        auto result = Run({"new", ProjectFile(c.File), "--model", "abc"});
        EXPECT_EQ(result.Code, c.Code) << c.File;
        EXPECT_EQ(result.Err, c.Err) << c.File;
        // A refused name must leave no file behind, and the accepted one must have made it.
        EXPECT_EQ(std::filesystem::exists(home / c.File), c.Code == 0) << c.File;
    }
    auto loaded = Run({"project", ProjectFile("ABCSKINSred.plk"), "--json"});
    ASSERT_EQ(loaded.Code, 0) << loaded.Err;
    // The caption keeps the letter case of the file name and adds the model's code in parentheses.
    EXPECT_EQ(Json(loaded)["RootCaption"], "ABCSKINSred (abc)");
}

TEST_F(ProjectCommands, NewRefusesAModelNotInstalled) {
    // The file name fits the prefix rule for "xyz", so the refusal comes from the model that is
    // not there and not from the name.
    auto result = Run({"new", ProjectFile("xyzSkins1.plk"), "--model", "xyz"});
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Err, "ERROR: The model data of the project is not installed!\n");
    EXPECT_FALSE(std::filesystem::exists(home / "xyzSkins1.plk"));
}

TEST_F(ProjectCommands, NewReplacesAnExistingFileOnlyWhenToldTo) {
    const std::string file = ProjectFile();
    // The group "abcd=Red" marks the old file: it has to survive the first run and be gone after
    // the second.
    ProjectBuilder().Group("abcd", "Red").WriteTo(file);
    const std::string before = ReadText(file);

    auto refused = Run({"new", file, "--model", "abc"});
    EXPECT_EQ(refused.Code, 1);
    // Without --yes the question is answered with No by the program itself, so the run ends with
    // code 1 and does not wait for input.
    EXPECT_NE(refused.Err.find("already exists. Replace it? No"), std::string::npos) << refused.Err;
    EXPECT_EQ(ReadText(file), before);

    auto replaced = Run({"new", file, "--model", "abc", "--yes"});
    EXPECT_EQ(replaced.Code, 0) << replaced.Err;
    EXPECT_EQ(ReadText(file).find("abcd=Red"), std::string::npos);
}

TEST_F(ProjectCommands, NewImportCheckAndProjectRoundTrip) {
    const std::string file = ProjectFile();
    ASSERT_EQ(Run({"new", file, "--model", "abc"}).Code, 0);

    // A new project holds no skins yet, which counts as incomplete. The finding goes to the normal
    // output, not to the error text.
    auto empty = Run({"check", file});
    EXPECT_EQ(empty.Code, 1);
    EXPECT_EQ(empty.Out, "There isn't any skins in the project.\n");

    std::vector<std::string> import = {"import", file};
    // The file name alone gives the place of a texture: "abcd1t_0" is skin abcd, section 1, team
    // 0, and "abcd2john" is section 2 with face john. Section 9 does not exist in the model. The
    // others, with the belt added below, are just enough to complete the skin.
    for (const char* name : {"abcd1t_0.bmp", "abcd1t_1.bmp", "abcd1t_2.bmp", "abcd1t_3.bmp",
                             "abcd2.bmp", "abcd2john.bmp", "abcd9.bmp"}) {
        import.push_back((home / Texture(name)).string());
    }
    import.push_back((home / Texture("abcd3.bmp", 8)).string());
    // Eight files go in and seven are taken. A skipped file is reported in the error text but
    // leaves the exit code at 0.
    auto imported = Run(import);
    ASSERT_EQ(imported.Code, 0) << imported.Err;
    EXPECT_NE(imported.Err.find("skipped abcd9.bmp: the model has no section 9"), std::string::npos)
        << imported.Err;
    EXPECT_NE(imported.Out.find("Imported 7 of 8 files"), std::string::npos) << imported.Out;

    auto check = Run({"check", file});
    EXPECT_EQ(check.Code, 0) << check.Out;
    EXPECT_EQ(check.Out, "The project is complete.\n");

    auto project = Run({"project", file, "--json"});
    ASSERT_EQ(project.Code, 0) << project.Err;
    auto json = Json(project);
    ASSERT_EQ(json["Skins"].size(), 1u);
    const auto& skin = json["Skins"][0];
    EXPECT_EQ(skin["Caption"], "abcd (abcd)");
    ASSERT_EQ(skin["Sections"].size(), 3u);
    std::vector<std::string> body;
    for (const auto& texture : skin["Sections"][0]["Textures"]) {
        body.push_back(texture["Identifier"]);
    }
    EXPECT_EQ(body, (std::vector<std::string>{"t_0", "t_1", "t_2", "t_3"}));
    // Index 1, because the default texture with its empty identifier comes first in the section.
    const auto& john = skin["Sections"][1]["Textures"][1];
    EXPECT_EQ(john["Caption"], "< Default >john (john)");
    EXPECT_EQ(john["PackageName"], "abcd2john");
    // Compared as paths and not as text, since Windows takes both kinds of separator as equal.
    EXPECT_EQ(std::filesystem::path(john["Filename"].get<std::string>()),
              home / "tex/abcd2john.bmp");
    EXPECT_EQ(skin["Sections"][2]["Textures"][0]["BitsPerPixel"], 8);

    // The stored paths are relative to the home folder.
    EXPECT_NE(ReadText(file).find("Filename=tex/abcd2john.bmp"), std::string::npos);
}

TEST_F(ProjectCommands, ImportStopsAtAnUnreadableImageAndSavesNothing) {
    const std::string file = ProjectFile();
    ASSERT_EQ(Run({"new", file, "--model", "abc"}).Code, 0);
    const std::string before = ReadText(file);
    home.Write("tex/abcd2.bmp", "not a bitmap");
    // The good image comes first on purpose: it has been given before the bad one, and still the
    // project must not contain it afterwards.
    auto result = Run({"import", file, (home / Texture("abcd1t_0.bmp")).string(),
                       (home / "tex/abcd2.bmp").string()});
    EXPECT_EQ(result.Code, 1);
    EXPECT_FALSE(result.Err.empty());
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(ProjectCommands, CheckListsWhatIsMissing) {
    struct Case {
        std::string Name;
        ProjectBuilder Project;
        int Code;
        std::string Out;
    };
    // Body has three of its four team textures, and Belt has none. The only Head texture carries a
    // team as well as a face, "t_0john", and counts neither as the default nor as the face, so two
    // lines are expected for Head.
    ProjectBuilder incomplete;
    incomplete.Group("abcd", "Red")
        .Add("abcd", 1, "t_0", "", Texture("a.bmp"))
        .Add("abcd", 1, "T_1", "", Texture("b.bmp"))
        .Add("abcd", 1, "t_2", "", Texture("c.bmp"))
        .Add("abcd", 2, "t_0john", "", Texture("d.bmp"));
    // Everything the model needs; the gold team texture's file as given.
    auto withGold = [&](const std::string& goldFile) {
        // "T_3" with a capital letter still counts as the fourth team texture, as the complete
        // case shows.
        ProjectBuilder builder;
        builder.Group("abcd", "Red")
            .Add("abcd", 1, "t_0", "", Texture("a.bmp"))
            .Add("abcd", 1, "t_1", "", Texture("b.bmp"))
            .Add("abcd", 1, "t_2", "", Texture("c.bmp"))
            .Add("abcd", 1, "T_3", "", goldFile)
            .Add("abcd", 2, "", "", Texture("e.bmp"))
            .Add("abcd", 2, "john", "John", Texture("f.bmp"))
            .Add("abcd", 3, "", "", Texture("g.bmp", 8));
        return builder;
    };
    // No test writes tex/absent.bmp, so the project names a file that does not exist while its
    // list of textures is full.
    const ProjectBuilder missingFile = withGold("tex/absent.bmp");
    const ProjectBuilder complete = withGold(Texture("h.bmp"));
    const Case cases[] = {
        {"empty", ProjectBuilder(), 1, "There isn't any skins in the project.\n"},
        {"incomplete", incomplete, 1,
         "Red (abcd).Body needs all default team textures.\n"
         "Red (abcd).Head needs a default texture.\n"
         "Red (abcd).Head needs a face texture.\n"
         "Red (abcd).Belt does not have enough textures.\n"},
        // The texture whose file is gone is named with its file, not counted as lacking.
        {"missing file", missingFile, 1,
         "Red (abcd).Body.<Gold Team> (T_3) : the image file " +
             (home / "tex" / "absent.bmp").string() + " is missing\n"},
        {"complete", complete, 0, "The project is complete.\n"},
    };
    for (const auto& c : cases) {
        // The cases share one file name, so each of them replaces the project of the case before
        // it.
        const std::string file = ProjectFile();
        c.Project.WriteTo(file);
        auto result = Run({"check", file});
        EXPECT_EQ(result.Code, c.Code) << c.Name << "\n" << result.Err;
        EXPECT_EQ(result.Out, c.Out) << c.Name;

        // The JSON form must give the same exit code as the text form, with Complete true exactly
        // when that code is 0.
        auto json = Run({"check", file, "--json"});
        EXPECT_EQ(json.Code, c.Code) << c.Name;
        EXPECT_EQ(Json(json)["Complete"], c.Code == 0) << c.Name;
    }
}

// A texture whose file is gone: listed as missing, refused by the compile
// with its file named, even with --yes.
TEST_F(ProjectCommands, AMissingImageFileIsShownAndRefusedByTheCompile) {
    const std::string file = ProjectFile();
    ProjectBuilder builder;
    builder.Group("abcd", "Red")
        .Add("abcd", 1, "", "", Texture("a.bmp"))
        .Add("abcd", 1, "t_1", "", "tex/absent.bmp");
    builder.WriteTo(file);
    const std::string before = ReadText(file);
    const std::string absent = (home / "tex" / "absent.bmp").string();

    // The project stores "tex/absent.bmp", but both the JSON and the text show the full path below
    // the home folder.
    auto json = Json(Run({"project", file, "--json"}));
    const auto& textures = json["Skins"][0]["Sections"][0]["Textures"];
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]["Missing"], false);
    EXPECT_EQ(textures[1]["Missing"], true);
    EXPECT_EQ(textures[1]["Filename"], absent);
    auto text = Run({"project", file});
    EXPECT_NE(text.Out.find("image file missing\n        " + absent), std::string::npos)
        << text.Out;

    auto compile = Run({"compile", file, "--yes"});
    EXPECT_EQ(compile.Code, 1) << compile.Out;
    EXPECT_NE(compile.Err.find(absent + " is missing"), std::string::npos) << compile.Err;
    // The refusal must come before any output: no package is left behind, and the project file
    // keeps its text.
    EXPECT_FALSE(std::filesystem::exists(home / "abcSkinsTest.utx"));
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(ProjectCommands, ProjectJsonShowsOptionsSkinsAndTextures) {
    const std::string file = ProjectFile();
    ProjectBuilder builder;
    // Only three options are set, so that the others show their defaults, such as "50" for
    // Saturation.
    builder.General = {{"Brightness", "70"}, {"ReducedINT", "1"}, {"UMODVersion", "2.0"}};
    // Groups and textures are added out of order to prove the sorting. "Blue" comes before "Red"
    // although the code wxyz follows abcd, and the default texture comes before "t_1johnny"
    // although it was added later.
    builder.Group("abcd", "Red")
        .Group("wxyz", "Blue")
        .Add("wxyz", 1, "t_1", "", Texture("w1.bmp"))
        .Add("abcd", 1, "t_1johnny", "<Blue Team>Johnny", Texture("a1.bmp"))
        .Add("abcd", 1, "", "", Texture("a0.bmp"))
        .Add("abcd", 3, "", "", Texture("a3.bmp", 8, 4))
        .WriteTo(file);
    auto result = Run({"project", file, "--json"});
    ASSERT_EQ(result.Code, 0) << result.Err;
    auto json = Json(result);

    // The comparison covers the order of the members as well as their names, so a new or moved
    // member has to be entered here too.
    EXPECT_EQ(Keys(json),
              (std::vector<std::string>{"File", "Model", "General", "PaletteQuality", "MaskColor",
                                        "HighResolution", "RootCaption", "Skins", "PaletteCount"}));
    EXPECT_EQ(json["PaletteQuality"], "Classic") << "a file without the key";
    EXPECT_EQ(json["HighResolution"], "None") << "a file without the key";
    EXPECT_EQ(json["MaskColor"], "FF00FF") << "a file without the key";
    EXPECT_EQ(std::filesystem::path(json["File"].get<std::string>()), home / "abcSkinsTest.plk");
    EXPECT_EQ(json["Model"], "abc");
    EXPECT_EQ(Keys(json["General"]),
              (std::vector<std::string>{
                  "Model", "OnlyFirstMipMap", "ReducePalettes", "ClientOptional", "ReducedINT",
                  "Brightness", "Saturation", "UMODProductName", "UMODURL", "UMODDeveloper",
                  "UMODVersion", "UMODBitmap", "UMODReadMe", "ServerSupport"}));
    EXPECT_EQ(json["General"]["Brightness"], "70");
    EXPECT_EQ(json["General"]["Saturation"], "50");
    EXPECT_EQ(json["General"]["ReducedINT"], "1");
    EXPECT_EQ(json["General"]["UMODVersion"], "2.0");
    EXPECT_EQ(json["RootCaption"], "abcSkinsTest (abc)");

    // Skins by caption, as the tree sorts them.
    ASSERT_EQ(json["Skins"].size(), 2u);
    const auto& skin = json["Skins"][1];
    EXPECT_EQ(json["Skins"][0]["Code"], "wxyz");
    EXPECT_EQ(Keys(skin), (std::vector<std::string>{"Caption", "Code", "Description", "Sections"}));
    EXPECT_EQ(skin["Caption"], "Red (abcd)");
    EXPECT_EQ(skin["Code"], "abcd");
    EXPECT_EQ(skin["Description"], "Red");
    ASSERT_EQ(skin["Sections"].size(), 3u);
    const auto& body = skin["Sections"][0];
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"Number", "Name", "Textures"}));
    EXPECT_EQ(body["Number"], 1);
    EXPECT_EQ(body["Name"], "Body");
    ASSERT_EQ(body["Textures"].size(), 2u);
    EXPECT_EQ(body["Textures"][0]["Identifier"], "");
    const auto& team = body["Textures"][1];
    EXPECT_EQ(Keys(team), (std::vector<std::string>{"Caption", "Identifier", "Description",
                                                    "Filename", "Missing", "PackageName", "Width",
                                                    "Height", "BitsPerPixel", "Palette"}));
    EXPECT_EQ(team["Caption"], "<Blue Team>Johnny (t_1johnny)");
    EXPECT_EQ(team["Identifier"], "t_1johnny");
    EXPECT_EQ(team["Description"], "<Blue Team>Johnny");
    EXPECT_EQ(std::filesystem::path(team["Filename"].get<std::string>()), home / "tex/a1.bmp");
    // Team and face together use FormatTeamFace: section 1 becomes 0, the team follows as T_1, and
    // "johnny" is cut to "john".
    EXPECT_EQ(team["PackageName"], "abcd0T_1john");
    EXPECT_EQ(team["Width"], 8);
    EXPECT_EQ(team["Height"], 8);
    EXPECT_EQ(team["BitsPerPixel"], 24);
    // A section without textures is still listed, with an empty array, so section numbers and
    // indexes stay in step.
    EXPECT_TRUE(skin["Sections"][1]["Textures"].empty());
    const auto& belt = skin["Sections"][2]["Textures"][0];
    EXPECT_EQ(belt["PackageName"], "abcd3");
    EXPECT_EQ(belt["Width"], 4);
    EXPECT_EQ(belt["BitsPerPixel"], 8);

    // A model with a masked section: one palette per texture, numbered in tree order.
    EXPECT_EQ(json["PaletteCount"], 4);
    std::vector<int> numbers;
    for (const auto& each : json["Skins"]) {
        for (const auto& section : each["Sections"]) {
            for (const auto& texture : section["Textures"]) {
                numbers.push_back(texture["Palette"].get<int>());
            }
        }
    }
    // In tree order these are the texture of wxyz (0), then for abcd the default Body (1), the
    // team face (2) and the belt (3).
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ProjectCommands, PalettesFollowThePaletteMode) {
    // No part of this model has the Masked key, unlike "abc", so its palettes can be shared
    // between textures.
    auto model = ModelFileBuilder::SecondLayout("def", "Plain Model");
    Formats(model.Part(1, "Body").Key("Team", "Yes"));
    Formats(model.Part(2, "Head"));
    model.WritePlain(home / "CustomModels/def.plke");
    struct Case {
        std::string Mode;
        int Count;
        std::vector<int> Numbers; // in tree order
    };
    // There are five textures, three in skin aaaa and two in bbbb. Mode 0 gives each its own
    // palette, mode 1 one to each skin (0, 0, 0, 1, 1), and mode 2 a single one to the whole
    // project.
    const Case cases[] = {
        {"0", 5, {0, 1, 2, 3, 4}},
        {"1", 2, {0, 0, 0, 1, 1}},
        {"2", 1, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::string file = ProjectFile("defSkinsP.plk");
        ProjectBuilder builder;
        builder.Model = "def";
        builder.General = {{"ReducePalettes", c.Mode}};
        // Only mode 2 sets these two keys; the other modes check what is shown without them. The
        // colour is given in small letters and expected back in capitals.
        if (c.Mode == "2") {
            builder.General.push_back({"PaletteQuality", "Fine"});
            builder.General.push_back({"MaskColor", "00ff80"});
        }
        builder.Group("aaaa", "A")
            .Group("bbbb", "B")
            .Add("aaaa", 1, "", "", Texture("a1.bmp"))
            .Add("aaaa", 1, "t_0", "", Texture("a2.bmp"))
            .Add("aaaa", 2, "", "", Texture("a3.bmp"))
            .Add("bbbb", 1, "", "", Texture("b1.bmp"))
            .Add("bbbb", 2, "", "", Texture("b2.bmp"))
            .WriteTo(file);
        auto result = Run({"project", file, "--json"});
        ASSERT_EQ(result.Code, 0) << result.Err;
        auto json = Json(result);
        EXPECT_EQ(json["General"]["ReducePalettes"], c.Mode);
        EXPECT_EQ(json["PaletteCount"], c.Count) << c.Mode;
        EXPECT_EQ(json["PaletteQuality"], c.Mode == "2" ? "Fine" : "Classic");
        EXPECT_EQ(json["MaskColor"], c.Mode == "2" ? "00FF80" : "FF00FF");
        std::vector<int> numbers;
        for (const auto& skin : json["Skins"]) {
            for (const auto& section : skin["Sections"]) {
                for (const auto& texture : section["Textures"]) {
                    numbers.push_back(texture["Palette"].get<int>());
                }
            }
        }
        EXPECT_EQ(numbers, c.Numbers) << c.Mode;
    }
}

TEST_F(ProjectCommands, ProjectPlainOutputIsATree) {
    const std::string file = ProjectFile();
    ProjectBuilder().Group("abcd", "Red").Add("abcd", 1, "t_0", "", Texture("a.bmp")).WriteTo(file);
    auto result = Run({"project", file});
    ASSERT_EQ(result.Code, 0) << result.Err;
    // Line breaks and leading spaces are part of the searched texts and fix the depth in the tree:
    // two spaces for a skin, four for a section, six for a texture. The texture line ends with
    // width, height and bits per pixel.
    for (const char* text : {"abcSkinsTest (abc)\n", "\n  Red (abcd)\n", "\n    1 Body\n",
                             "\n      <Red Team> (t_0): abcd1T_0, 8x8x24"}) {
        EXPECT_NE(result.Out.find(text), std::string::npos) << text << "\n" << result.Out;
    }
}

TEST_F(ProjectCommands, BadUsageGivesTwo) {
    const std::string file = ProjectFile();
    // The cases leave out an argument or an option's value, give one file too many, or use an
    // option the command does not take, such as --yes with project. None may reach the command's
    // work, so the file must still be absent at the end.
    const std::vector<std::vector<std::string>> cases = {
        {"new"},
        {"new", file},
        {"new", file, "--model"},
        {"new", file, file, "--model", "abc"},
        {"new", file, "--model", "abc", "--json"},
        {"import"},
        {"import", file},
        {"import", file, "a.bmp", "--json"},
        {"check"},
        {"check", file, file},
        {"check", file, "--xml"},
        {"project"},
        {"project", "--json"},
        {"project", file, "--yes"},
    };
    for (const auto& args : cases) {
        auto result = Run(args);
        EXPECT_EQ(result.Code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.Err.find("usage: pellisca-cli"), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProjectCommands, MissingOrForeignProjectFileGivesOne) {
    const std::string missing = ProjectFile("abcSkinsAbsent.plk");
    const std::vector<std::vector<std::string>> cases = {
        {"check", missing},
        {"project", missing, "--json"},
        {"import", missing, (home / Texture("abcd1.bmp")).string()},
    };
    for (const auto& args : cases) {
        auto result = Run(args);
        EXPECT_EQ(result.Code, 1) << ::testing::PrintToString(args);
        EXPECT_NE(result.Err.find("does not exist"), std::string::npos) << result.Err;
    }
    // The import command must not create a project that was not there.
    EXPECT_FALSE(std::filesystem::exists(missing));

    // This file is a readable project, but its model "xyz" is not in the home folder, which gives
    // a different message from a missing file.
    const std::string foreign = ProjectFile("xyzSkinsA.plk");
    ProjectBuilder builder;
    builder.Model = "xyz";
    builder.WriteTo(foreign);
    for (const char* command : {"check", "project"}) {
        auto result = Run({command, foreign});
        EXPECT_EQ(result.Code, 1) << command;
        EXPECT_EQ(result.Err, "ERROR: The model data of the project is not installed!\n");
    }
}

// Files that are not projects are refused by every command that takes a
// project, naming the file, and keep every byte (import writes nothing).
TEST_F(ProjectCommands, AFileThatIsNotAProjectGivesOneAndStaysAsItWas) {
    std::string noise(2048, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) {
        // The bytes come from fixed arithmetic and not from a random source, so each run tests the
        // same content: i = 0 gives 0 and i = 1 gives 187.
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    const std::pair<const char*, std::string> files[] = {
        {"abcSkinsNoise.plk", noise},
        {"abcSkinsNoModel.plk", "[General]\r\nVersion=2\r\n[Groups]\r\nreds=Red\r\n"},
        {"abcSkinsNoGeneral.plk", "BM6\0\0\0\0\0\0\x36\0\0\0(\0\0\0"},
    };
    // The image is a good one, so a refused import is due to the project file alone.
    const std::string image = (home / Texture("abcd1t_0.bmp")).string();
    for (const auto& [name, bytes] : files) {
        home.Write(name, bytes);
        const std::string file = ProjectFile(name);
        const std::vector<std::vector<std::string>> cases = {
            {"check", file},
            {"project", file, "--json"},
            {"import", file, image},
            {"compile", file, "--yes"},
            {"render", file, (home / "out.png").string()},
        };
        for (const auto& args : cases) {
            auto result = Run(args);
            EXPECT_EQ(result.Code, 1) << ::testing::PrintToString(args);
            EXPECT_NE(result.Err.find("\"" + file + "\" is not a Pellisca project"),
                      std::string::npos)
                << result.Err;
            // Checked after each command, so a failure names the one that changed the file.
            EXPECT_EQ(ReadText(home / name), bytes) << ::testing::PrintToString(args);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(home / "out.png"));
}

// A project file that breaks off loads what it holds, with a warning.
TEST_F(ProjectCommands, AProjectFileThatBreaksOffLoadsWithAWarning) {
    ProjectBuilder builder;
    builder.Model = "abc";
    builder.Group("reds", "Red").WriteTo(ProjectFile());
    const std::string whole = ReadText(home / "abcSkinsTest.plk");
    // The first text lacks the last two characters of the file, and the second has an extra
    // section header without its closing bracket. Either way the one skin must still load with
    // exit code 0.
    for (const std::string& cut : {whole.substr(0, whole.size() - 2), whole + "[reds#1#<Red"}) {
        home.Write("abcSkinsTest.plk", cut);
        auto result = Run({"project", ProjectFile(), "--json"});
        EXPECT_EQ(result.Code, 0) << result.Err;
        EXPECT_NE(result.Err.find("breaks off in the middle: it is incomplete"), std::string::npos)
            << result.Err;
        EXPECT_EQ(Json(result)["Skins"].size(), 1u) << result.Out;
    }
}

// The sample project built beside the programs (bin/samples) loads with
// every texture and passes the check.
TEST(SampleProject, LoadsCompleteWithEveryTexture) {
    const auto bin = test::BuiltHome();
    const auto file = bin / "samples/SampleSkinsDemo.plk";
    if (const std::string missing = MissingBuiltFiles(
            {"samples/SampleSkinsDemo.plk", "CustomModels/Sample/PelliscaSample.plke"});
        !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    // The built folder serves as the home because it holds both the sample project and the model
    // it needs.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", bin.string()});
        return CaptureCli(args);
    };
    auto check = run({"check", file.string()});
    EXPECT_EQ(check.Code, 0) << check.Out << check.Err;
    auto project = run({"project", file.string(), "--json"});
    ASSERT_EQ(project.Code, 0) << project.Err;
    // The error text has to be empty too, so a warning while loading fails the test even with exit
    // code 0.
    EXPECT_TRUE(project.Err.empty()) << project.Err;
    const auto json = nlohmann::ordered_json::parse(project.Out);
    ASSERT_EQ(json["Skins"].size(), 2u);
    int textures = 0;
    for (const auto& skin : json["Skins"]) {
        ASSERT_EQ(skin["Sections"].size(), 3u);
        // Index 1 is the second section of the skin; its textures are expected to have 8 bits per
        // pixel.
        for (const auto& texture : skin["Sections"][1]["Textures"]) {
            EXPECT_EQ(texture["BitsPerPixel"], 8) << texture["Caption"];
        }
        for (const auto& section : skin["Sections"]) {
            textures += static_cast<int>(section["Textures"].size());
        }
    }
    // The sum runs over the sections of both skins. As many palettes as textures means that no two
    // textures share one.
    EXPECT_EQ(textures, 20);
    EXPECT_EQ(json["PaletteCount"], 20);
}

} // namespace
} // namespace pellisca::test
