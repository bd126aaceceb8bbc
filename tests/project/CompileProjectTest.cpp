// The three compile commands end to end: files beside the project, the
// messages, the question of an incomplete project, and what a failure keeps.

#include "project/CompileProject.h"

#include "CompileTestProject.h"
#include "platform/AtomicFile.h"
#include "writers/UtxTestPackage.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

class CompileProjectTest : public CompileFixture {
protected:
    // The base SetUp comes first, since Load depends on it. Loading uses the same prompt, so its
    // log and busy depth are reset to let the tests count only what the compile does. The two game
    // folders are made here because an install does not go through without them.
    void SetUp() override {
        CompileFixture::SetUp();
        project = Load(SmallProject());
        prompt.Log.clear();
        prompt.MaxBusyDepth = 0;
        std::filesystem::create_directories(game / "Textures");
        std::filesystem::create_directories(game / "System");
    }

    TCompileOutcome Compile(CompileTarget target, bool answerYes = true) {
        // One answer is queued for each call, so a test that compiles several times has a reply
        // ready for every question.
        prompt.Answers.push_back(answerYes); // the project is incomplete
        TCompileRequest request;
        request.Target = target;
        request.GameDir = game;
        request.Random = FixedRandom(1, 2, 3);
        return CompileProject(*project, prompt, request);
    }

    // replace_extension changes the path it is called on, hence the copy.
    std::filesystem::path Beside(const char* extension) {
        return std::filesystem::path(ProjectPath()).replace_extension(extension);
    }

    std::unique_ptr<Project> project;
    // A temporary folder of its own, so installed copies cannot be mistaken for the files beside
    // the project. It must be declared before game, which is built from it.
    TempDir gameHolder;
    std::filesystem::path game = gameHolder / "Game";
};

struct CommandCase {
    const char* Name;
    CompileTarget Target;
    std::string Kind;
    std::string Message; // the game folder is appended for the install
};

class CompileCommands : public CompileProjectTest,
                        public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CompileCommands, WritesBesideTheProjectAndReports) {
    const TCompileOutcome outcome = Compile(GetParam().Target);
    ASSERT_EQ(outcome.Status, CompileStatus::Compiled) << outcome.Message;
    EXPECT_EQ(outcome.PackageFile, home / "abcSkinsPack.utx");
    EXPECT_EQ(outcome.DefinitionFile, home / "abcSkinsPack.int");

    const ReadBackPackage read(ReadFileBytes(outcome.PackageFile));
    // Two groups, six palettes and six textures, as in the mode 0 outline of the package tests.
    EXPECT_EQ(read.Package->ExportCount(), 14);
    const std::string definition = ReadText(outcome.DefinitionFile);
    EXPECT_TRUE(definition.starts_with("[Public]\r\nObject=(Name=abcSkinsPack.abcd1,Class=Texture,"
                                       "Description=\"Blue Steel\")\r\n"))
        << definition;

    std::string message = GetParam().Message;
    // The files written follow the message, each on its line.
    std::string files =
        "\n\nFiles written:\n" + Beside(".utx").string() + "\n" + Beside(".int").string();
    if (GetParam().Target == CompileTarget::Umod) {
        files += "\n" + Beside(".umod").string();
    }
    if (GetParam().Target == CompileTarget::GameFolder) {
        message += game.string();
        files += "\n" + (game / "Textures" / "abcSkinsPack.utx").string() + "\n" +
                 (game / "System" / "abcSkinsPack.int").string();
        // The installed files must be byte for byte those beside the project.
        EXPECT_EQ(ReadFileBytes(game / "Textures/abcSkinsPack.utx"), read.Bytes);
        EXPECT_EQ(ReadText(game / "System/abcSkinsPack.int"), definition);
    } else {
        EXPECT_FALSE(std::filesystem::exists(game / "Textures/abcSkinsPack.utx"));
    }
    EXPECT_EQ(std::filesystem::exists(Beside(".umod")), GetParam().Target == CompileTarget::Umod);

    // The question and the final report, nothing else; a stray message in between would fail here.
    ASSERT_EQ(prompt.Log.size(), 2u);
    EXPECT_EQ(prompt.Log[0].Caption, "Error, project is incomplete!");
    EXPECT_EQ(prompt.Log[1].Kind, GetParam().Kind);
    EXPECT_EQ(prompt.Log[1].Caption, "Compilation");
    EXPECT_EQ(prompt.Log[1].Text, message + files);
    // The outcome carries the message without the list of files, which only the dialog shows.
    EXPECT_EQ(outcome.Message, message);
    EXPECT_EQ(prompt.BusyDepth, 0);
    // The wait window ran with its bar to the end and closed.
    EXPECT_NE(std::find(prompt.WaitTexts.begin(), prompt.WaitTexts.end(), "Compiling project..."),
              prompt.WaitTexts.end());
    ASSERT_FALSE(prompt.ProgressValues.empty());
    EXPECT_EQ(prompt.ProgressValues.back(), 100);
    // A depth of 1 means that the busy state was entered and never nested; the check for 0 above
    // shows that it was left again.
    EXPECT_EQ(prompt.MaxBusyDepth, 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, CompileCommands,
                         ::testing::Values(CommandCase{"Compile", CompileTarget::ProjectFolder,
                                                       "information", "Project compiled!"},
                                           CommandCase{"Install", CompileTarget::GameFolder,
                                                       "information",
                                                       "Project compiled and installed under "},
                                           CommandCase{"Umod", CompileTarget::Umod, "information",
                                                       "Project compiled and UMOD created!"}),
                         [](const auto& param) { return std::string(param.param.Name); });

// A refusal ends the compile before the busy state is entered, so the question is the only log
// entry and the depth stays 0.
TEST_F(CompileProjectTest, DecliningTheIncompleteProjectWritesNothing) {
    const TCompileOutcome outcome = Compile(CompileTarget::ProjectFolder, false);
    EXPECT_EQ(outcome.Status, CompileStatus::Declined);
    EXPECT_FALSE(std::filesystem::exists(Beside(".utx")));
    EXPECT_FALSE(std::filesystem::exists(Beside(".int")));
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "ask");
    EXPECT_TRUE(prompt.Log[0].Text.ends_with("\r\nDo you want to continue?"));
    EXPECT_EQ(prompt.MaxBusyDepth, 0);
}

TEST_F(CompileProjectTest, UmodGetsTheProjectsOptions) {
    // A readme that does not exist makes the UMOD step fail, and the path in the error message
    // shows that the project's option reached it.
    project->Options.UMODReadMe = (home / "missing-readme.txt").string();
    const TCompileOutcome outcome = Compile(CompileTarget::Umod);
    // The two files exist before the UMOD writer runs; its failure is the compile's.
    EXPECT_EQ(outcome.Status, CompileStatus::Failed);
    EXPECT_NE(outcome.Message.find("missing-readme.txt"), std::string::npos) << outcome.Message;
    EXPECT_TRUE(std::filesystem::exists(Beside(".utx")));
    EXPECT_TRUE(std::filesystem::exists(Beside(".int")));
    EXPECT_FALSE(std::filesystem::exists(Beside(".umod")));
    EXPECT_EQ(prompt.Log.back().Caption, "ERROR");
}

// A failure before the package file is written keeps both previous files;
// a package file that cannot be written keeps the previous definition file.
TEST_F(CompileProjectTest, FailedCompilesKeepThePreviousFiles) {
    WriteFileAtomic(Beside(".utx"), std::string_view("previous package"));
    WriteFileAtomic(Beside(".int"), std::string_view("previous definitions"));

    ProjectNode* section = project->Root().Children().front()->FindSection(1);
    // A second default variant in section 1 gives the name abcd1 again, so the build stops before
    // any file is written. The reference is kept so that the node can be removed later.
    ProjectNode& clash =
        section->AddTexture(CreateTexture("", "< Default >", home / "tex/a1.bmp", section->Part()));
    TCompileOutcome outcome = Compile(CompileTarget::ProjectFolder);
    EXPECT_EQ(outcome.Status, CompileStatus::Failed);
    EXPECT_NE(outcome.Message.find("\"abcd1\""), std::string::npos) << outcome.Message;
    EXPECT_EQ(ReadText(Beside(".utx")), "previous package");
    EXPECT_EQ(ReadText(Beside(".int")), "previous definitions");
    EXPECT_EQ(prompt.Log.back().Caption, "ERROR");
    EXPECT_EQ(prompt.Log.back().Text, outcome.Message);
    EXPECT_EQ(prompt.BusyDepth, 0);
    // Without this the next compile would fail on the clash again and never reach the blocked
    // package file. The reference is not used after this.
    section->RemoveChild(clash);

    // The old file has to go first, as a folder cannot be created where a file stands. The child
    // folder keeps the obstacle non-empty and shows afterwards that the failed write left it
    // alone.
    std::filesystem::remove(Beside(".utx"));
    std::filesystem::create_directories(Beside(".utx") / "in-the-way");
    outcome = Compile(CompileTarget::ProjectFolder);
    EXPECT_EQ(outcome.Status, CompileStatus::Failed);
    // Holds because the package is written before the definition file: when the package fails, the
    // definition file has not been touched.
    EXPECT_EQ(ReadText(Beside(".int")), "previous definitions");
    EXPECT_TRUE(std::filesystem::is_directory(Beside(".utx") / "in-the-way"));

    std::filesystem::remove_all(Beside(".utx"));
    // With the obstacle gone the same project object compiles, so two failures left it usable, and
    // the previous definitions are now replaced.
    EXPECT_EQ(Compile(CompileTarget::ProjectFolder).Status, CompileStatus::Compiled);
    EXPECT_TRUE(ReadText(Beside(".int")).starts_with("[Public]\r\n"));
}

} // namespace
} // namespace pellisca::test
