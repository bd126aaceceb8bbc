/*
 * Runs the compile command in-process on a small model and project, and checks its messages, its
 * exit code and the files it leaves. SetUp writes the model and an empty game folder, WriteProject
 * then adds a project with or without its second image, and Run starts the command with both
 * folders given. The parameterized tests go through the successful targets; the others cover an
 * incomplete project, failures and bad thread counts.
 */
#include "cli/Cli.h"
#include "cli/CliCapture.h"
#include "fixtures/ModelFileBuilder.h"
#include "fixtures/ProjectBuilder.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// A home folder with the model "abc": 1 "Body", 2 "Head" (Default need), and
// the project abcSkinsPack.plk with one skin.
class CompileCommand : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = ModelFileBuilder::SecondLayout("abc", "Test Model");
        // With these formats the skin "abcd" without team or face gives the texture names "abcd1"
        // and "abcd2", which the expected definitions rely on.
        for (auto [n, name] : {std::pair{1, "Body"}, std::pair{2, "Head"}}) {
            model.Part(n, name)
                .Key("FormatNoTeamNoFace", "%SKIN%%SECTION%")
                .Key("FormatNoTeamFace", "%SKIN%%SECTION%%FACE%")
                .Key("FormatTeamNoFace", "%SKIN%%SECTION%T_%TEAM%")
                .Key("FormatTeamFace", "%SKIN%%SECTION0%T_%TEAM%%FACE%");
        }
        // Set once the loop has ended with Head, this is why a project without a Head image is
        // refused as incomplete.
        model.Key("Default", "Need");
        model.WritePlain(home / "CustomModels/abc.plke");
        // The two folders are spelled in different cases on purpose: where the file system tells
        // case apart, an install has to find them as they are and not create its own.
        std::filesystem::create_directories(game / "textures");
        std::filesystem::create_directories(game / "SYSTEM");
    }

    // Image paths are given relative to the home folder, where the project file is written too.
    // With complete false the Head image is left out.
    void WriteProject(bool complete) {
        ProjectBuilder builder;
        builder.Group("abcd", "Blue Steel");
        WriteTextureBmp(home / "tex/body.bmp", 8, 8, 1);
        builder.Add("abcd", 1, "", "< Default >", "tex/body.bmp");
        if (complete) {
            WriteTextureBmp(home / "tex/head.bmp", 8, 8, 2);
            builder.Add("abcd", 2, "", "< Default >", "tex/head.bmp");
        }
        builder.WriteTo(project);
    }

    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string(), "--game-dir", game.string()});
        return CaptureCli(args);
    }

    // True only when both the package and its definitions exist.
    bool Compiled() const {
        return std::filesystem::exists(home / "abcSkinsPack.utx") &&
               std::filesystem::exists(home / "abcSkinsPack.int");
    }

    TempDir home;
    // Both holders must be declared before the paths below, since members are initialized in the
    // order of declaration and the paths are built from them.
    TempDir gameHolder;
    std::filesystem::path game = gameHolder / "Game";
    std::filesystem::path project = home / "abcSkinsPack.plk";
};

struct TargetCase {
    const char* Name;
    std::vector<std::string> Flags;
    std::string FirstLine; // the game folder is appended for the install
    // Also decides whether the game folder is appended to FirstLine.
    bool Installed;
    bool Umod;
};

class CompileCommandTargets : public CompileCommand,
                              public ::testing::WithParamInterface<TargetCase> {};

// Whatever the target, the package and the definitions must be in the home folder, so an install
// copies them and does not move them.
TEST_P(CompileCommandTargets, PrintsTheClosingMessage) {
    WriteProject(true);
    std::vector<std::string> args{"compile", project.string()};
    args.insert(args.end(), GetParam().Flags.begin(), GetParam().Flags.end());
    const CliResult result = Run(args);
    ASSERT_EQ(result.Code, 0) << result.Err;
    std::string first = GetParam().FirstLine;
    if (GetParam().Installed) {
        first += game.string();
    }
    // Then what the game will list of it.
    const std::string files = first + "\nPackage: " + (home / "abcSkinsPack.utx").string() +
                              "\nDefinitions: " + (home / "abcSkinsPack.int").string() + "\n";
    EXPECT_EQ(result.Out.substr(0, files.size()), files);
    EXPECT_NE(result.Out.find("\nThe game lists 1 skin with 0 faces for abc; 2 warnings. The "
                              "whole report: pellisca-cli game-check " +
                              project.string() + "\n"),
              std::string::npos)
        << result.Out;
    EXPECT_TRUE(Compiled());
    // The skin's name stands only on the entry of its first texture; the second is listed without
    // a description. Lines end in CRLF.
    EXPECT_EQ(ReadText(home / "abcSkinsPack.int"),
              "[Public]\r\nObject=(Name=abcSkinsPack.abcd1,Class=Texture,Description=\"Blue "
              "Steel\")\r\nObject=(Name=abcSkinsPack.abcd2,Class=Texture)\r\n");
    // An install counts only with both files in the game folder.
    EXPECT_EQ(std::filesystem::exists(game / "textures/abcSkinsPack.utx") &&
                  std::filesystem::exists(game / "SYSTEM/abcSkinsPack.int"),
              GetParam().Installed);
    EXPECT_EQ(std::filesystem::exists(home / "abcSkinsPack.umod"), GetParam().Umod);
}

// The thread cases must give the same output and definitions as the plain compile, and they cover
// both spellings, "--threads 1" and "--threads=3". The lambda's names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Targets, CompileCommandTargets,
    ::testing::Values(
        TargetCase{"Compile", {}, "Project compiled!", false, false},
        TargetCase{"Install", {"--install"}, "Project compiled and installed under ", true, false},
        TargetCase{"Umod", {"--umod"}, "Project compiled and UMOD created!", false, true},
        TargetCase{"OneThread", {"--threads", "1"}, "Project compiled!", false, false},
        TargetCase{"ThreeThreads", {"--threads=3"}, "Project compiled!", false, false}),
    [](const auto& param) { return std::string(param.param.Name); });

// The question and its answer are printed to the error stream, and --yes alone changes the answer.
TEST_F(CompileCommand, IncompleteProjectNeedsYes) {
    WriteProject(false);
    CliResult result = Run({"compile", project.string()});
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("Error, project is incomplete!: Blue Steel (abcd).Head does not "
                              "have enough textures."),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("Do you want to continue? No"), std::string::npos) << result.Err;
    // Has to be checked before the second run, which leaves the files in place.
    EXPECT_FALSE(Compiled());

    result = Run({"compile", project.string(), "--yes"});
    EXPECT_EQ(result.Code, 0) << result.Err;
    EXPECT_TRUE(result.Out.starts_with("Project compiled!\n"));
    EXPECT_NE(result.Err.find("Do you want to continue? Yes"), std::string::npos) << result.Err;
    EXPECT_TRUE(Compiled());
}

TEST_F(CompileCommand, FailuresGoToTheErrorStream) {
    WriteProject(true);
    // Without this folder the install has nowhere to put the definitions.
    std::filesystem::remove_all(game / "SYSTEM");
    CliResult result = Run({"compile", project.string(), "--install"});
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("ERROR: The game folder " + game.string() + " has no System folder"),
              std::string::npos)
        << result.Err;

    // The two targets exclude each other, which is a usage error (2), whereas a project file that
    // is missing is a failure of the work (1).
    result = Run({"compile", project.string(), "--install", "--umod"});
    EXPECT_EQ(result.Code, 2);
    result = Run({"compile", (home / "missing.plk").string()});
    EXPECT_EQ(result.Code, 1);
}

TEST_F(CompileCommand, ThreadCountMustBeAPositiveNumber) {
    WriteProject(true);
    // Zero, a negative number, a number with a letter after it, a word, a value beyond a 32-bit
    // int (2147483647 at most), and no value at all.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--threads", "0"},
                                               {"--threads", "-2"},
                                               {"--threads", "4x"},
                                               {"--threads=many"},
                                               {"--threads", "99999999999"},
                                               {"--threads"}}) {
        // The flags go last, so that the lone "--threads" really has nothing after it.
        std::vector<std::string> args{"compile", project.string()};
        args.insert(args.end(), bad.begin(), bad.end());
        const CliResult result = Run(args);
        EXPECT_EQ(result.Code, 2) << bad.back();
        EXPECT_NE(result.Err.find("--threads needs"), std::string::npos) << result.Err;
    }
    // Checked once after the loop: none of the refused runs may have written both files.
    EXPECT_FALSE(Compiled());
}

} // namespace
} // namespace pellisca::test
