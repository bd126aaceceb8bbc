/*
 * Checks the command line in two ways: by calling the parser and the address test directly, and by
 * running the built program as a child to see what it prints and leaves behind. The direct tests
 * are tables of inputs with the expected answer, and each failure names its input.
 */
#include "app/CommandLine.h"

#include "PelliscaVersion.h"
#include "app/UrlOpener.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using app::ParseCommandLine;

struct SwitchCase {
    std::vector<std::string> Args;
    bool Update;
};

// Options and their values do not count as plain arguments, so the switch is still found after
// "--home /tmp/h". With "foo" in front, the first plain argument is "foo" and the switch is
// ignored.
TEST(CommandLineTest, UpdateSwitchIsTheFirstPlainArgumentInAnyCase) {
    const SwitchCase cases[] = {
        {{}, false},
        {{"/updateplke"}, true},
        {{"/UPDATEPLKE"}, true},
        {{"/UpdatePlke"}, true},
        {{"/updateplkex"}, false},
        {{"updateplke"}, false},
        {{"foo", "/updateplke"}, false},
        {{"--home", "/tmp/h", "/updateplke"}, true},
        {{"/updateplke", "--screenshot", "/tmp/s.png"}, true},
    };
    for (const SwitchCase& test : cases) {
        std::string joined;
        for (const std::string& arg : test.Args) {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        EXPECT_EQ(ParseCommandLine(test.Args).UpdateModelFiles, test.Update);
    }
}

// A value is one argument, so "/tmp/home dir" keeps its space. An option that comes last without
// its value throws, and an absent one stays unset.
TEST(CommandLineTest, HomeAndScreenshotOptions) {
    const app::StartOptions options =
        ParseCommandLine({"--home", "/tmp/home dir", "--screenshot", "/tmp/shot.png"});
    ASSERT_TRUE(options.Home);
    EXPECT_EQ(*options.Home, "/tmp/home dir");
    ASSERT_TRUE(options.Screenshot);
    EXPECT_EQ(*options.Screenshot, "/tmp/shot.png");
    EXPECT_FALSE(ParseCommandLine({}).Home);
    EXPECT_THROW(ParseCommandLine({"--home"}), PelliscaError);
    EXPECT_THROW(ParseCommandLine({"/updateplke", "--screenshot"}), PelliscaError);
}

// --help and --version are answered before Qt starts: no display, no home
// folder made.
TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay) {
    if (const std::string missing = MissingBuiltFiles({ProgramName("pellisca")});
        !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    // HOME points at this empty folder, so the last check notices a file or folder the program
    // leaves there.
    TempDir user;
    ChildOptions options;
    options.Environment = {{"DISPLAY", std::nullopt},         {"WAYLAND_DISPLAY", std::nullopt},
                           {"QT_QPA_PLATFORM", std::nullopt}, {"HOME", user.Path().string()},
                           {"XDG_DATA_HOME", std::nullopt},   {"PELLISCA_HOME", std::nullopt}};
    // The second case puts an unusable home before --version: the version must still be printed
    // with exit code 0.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--version"}, std::string(VersionLine) + "\n"},
        {{"--home", "/nonexistent", "--version"}, std::string(VersionLine) + "\n"},
        {{"--help"}, app::CommandLineHelp},
        {{"-h"}, app::CommandLineHelp},
    };
    for (const auto& [args, expected] : cases) {
        const ChildOutcome run = RunChild(BuiltHome() / ProgramName("pellisca"), args, options);
        EXPECT_EQ(run.Code, 0) << args[0] << ": " << run.Out;
        EXPECT_EQ(run.Out, expected) << args[0];
    }
    EXPECT_TRUE(std::filesystem::is_empty(user.Path()));
}

TEST(CommandLineTest, WebAddressesAreHttpWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org", true},
        {"https://example.org/a?b=c", true},
        {"HtTp://EXAMPLE.org", true},
        {"", false},
        {"http", false},
        {"http://", false},
        {"httpx://example.org", false},
        {"file:///home/user", false},
        {"mailto:someone@example.org", false},
        {"C:\\Games\\page.html", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(app::IsWebAddress(text), expected) << text;
    }
}

} // namespace
} // namespace pellisca::test
