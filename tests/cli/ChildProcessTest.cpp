// The child-process runner of the tests: what the child is given arrives
// as given (on Windows through a quoted wide command line and an
// environment block of its own).
#include "fixtures/ChildProcess.h"

#include "fixtures/Environment.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

namespace fs = std::filesystem;

// Each test starts the built pellisca-cli as a real process. GTEST_SKIP in SetUp keeps the test
// body from running when the program has not been built.
class ChildProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = MissingBuiltFiles({ProgramName("pellisca-cli")});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
    }

    fs::path cli = BuiltHome() / ProgramName("pellisca-cli");
};

// The command's name comes back in the refusal, byte for byte.
TEST_F(ChildProcess, ArgumentsArriveAsGiven) {
    // Spaces, quotes, tabs, an empty string and backslashes at the end or before a quote are where
    // quoting a command line can go wrong. The last entry is UTF-8 written as bytes, so the
    // encoding of this source file does not matter.
    const std::string args[] = {
        "plain",
        "two words",
        "a \"quoted\" word",
        "ends with\\",
        "ends with \\\\",
        "\\\\\"mix",
        "tab\there",
        "",
        "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD",
    };
    for (const std::string& arg : args) {
        // The argument stands where a command is expected, so each run ends in the refusal with
        // exit code 2.
        const ChildOutcome run = RunChild(cli, {arg});
        EXPECT_EQ(run.Code, 2) << arg;
        // RunChild joins the error output to Out. The newline after the argument makes a lost or
        // added last character fail.
        EXPECT_TRUE(run.Out.starts_with("pellisca-cli: unknown command: " + arg + "\n"))
            << arg << " came back as " << run.Out.substr(0, run.Out.find('\n'));
    }
}

TEST_F(ChildProcess, EnvironmentChangesReachTheChildOnly) {
    TempDir dir;
    const fs::path home = dir.Path() / "home folder";
    fs::create_directories(home);
    // The test's own process holds a third folder, so a child that merely inherited the variable
    // would print "elsewhere" in both runs.
    const EnvironmentScope mine("PELLISCA_HOME", (dir / "elsewhere").string());
    ChildOptions options;
    options.Environment = {{"PELLISCA_HOME", home.string()}};
    const ChildOutcome set = RunChild(cli, {"info"}, options);
    ASSERT_EQ(set.Code, 0) << set.Out;
    EXPECT_NE(set.Out.find("Home: " + home.string() + "\n"), std::string::npos) << set.Out;

    // Without the variable the program falls back to the folder it was built into.
    options.Environment = {{"PELLISCA_HOME", std::nullopt}};
    const ChildOutcome removed = RunChild(cli, {"info"}, options);
    ASSERT_EQ(removed.Code, 0) << removed.Out;
    EXPECT_NE(removed.Out.find("Home: " + BuiltHome().string() + "\n"), std::string::npos)
        << removed.Out;
    // RunChild changes the environment after the fork, in the child's copy alone.
    EXPECT_EQ(std::string(std::getenv("PELLISCA_HOME")), (dir / "elsewhere").string());
}

TEST_F(ChildProcess, AKilledChildIsToldApartFromOneThatExited) {
    const ChildOutcome exited = RunChild(cli, {"--version"});
    EXPECT_FALSE(exited.Killed);
    EXPECT_EQ(exited.Code, 0);
    EXPECT_GT(exited.Pid, 0);
    // The write hook kills it at its first step.
    if (const std::string missing = MissingBuiltFiles({"CustomModels/Sample/PelliscaSample.plke"});
        !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    TempDir dir;
    ChildOptions options;
    // The child ends itself, so the result does not hang on timing as KillAfter would.
    options.Environment = {{"PELLISCA_KILL_AT_WRITE_STEP", "1"}};
    const ChildOutcome killed = RunChild(cli,
                                         {"--home", BuiltHome().string(), "new",
                                          (dir / "SampleSkinsA.plk").string(), "--model", "Sample"},
                                         options);
    EXPECT_TRUE(killed.Killed) << killed.Code << ": " << killed.Out;
}

} // namespace
} // namespace pellisca::test
