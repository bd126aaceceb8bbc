// pellisca-cli laid out as installed (<prefix>/bin beside <prefix>/share/
// pellisca): its home is the user's data folder, filled on the first start;
// PELLISCA_HOME and --home still win. (On Windows the program's folder is
// its home when it is writable: PortableHomeWindowsTest.)
#include "PelliscaVersion.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

namespace fs = std::filesystem;

// Builds a small installation under prefix: the program in bin, its data in share/pellisca and a
// manual in share/doc/pellisca. The user's folder lies in a separate temporary folder, so the
// tests can tell which of the places was written to.
class InstalledHome : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path built = BuiltHome();
        // Needs the built program and sample model. The skip in SetUp also keeps the test body
        // from running.
        if (const std::string missing = MissingBuiltFiles(
                {ProgramName("pellisca-cli"), "CustomModels/Sample/PelliscaSample.plke"});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        fs::create_directories(prefix / "bin");
        // A link of its own name, so the program finds itself in prefix/bin.
        std::error_code ec;
        // A hard link cannot cross file systems, so a failure here is expected on some machines
        // and a copy takes its place.
        fs::create_hard_link(built / ProgramName("pellisca-cli"), program, ec);
        if (ec) {
            fs::copy_file(built / ProgramName("pellisca-cli"), program);
        }
        const fs::path data = prefix / "share/pellisca";
        fs::create_directories(data / "CustomModels");
        fs::copy(built / "CustomModels/Sample", data / "CustomModels/Sample",
                 fs::copy_options::recursive);
        fs::copy_file(built / "PelliscaSample.u", data / "PelliscaSample.u");
        prefix.Write("share/doc/pellisca/index.html", "manual");
        fs::create_directories(user);
    }

    ChildOutcome Run(const std::vector<std::string>& args,
                     std::optional<std::string> pelliscaHome = std::nullopt) const {
        ChildOptions options;
        // XDG_DATA_HOME gets no value so that the folder under HOME applies; one left over from
        // the caller's session would move the data folder away from where the tests look.
        options.Environment = {{"HOME", user.string()},
                               {"XDG_DATA_HOME", std::nullopt},
                               {"PELLISCA_HOME", std::move(pelliscaHome)}};
        return RunChild(program, args, options);
    }

    // Both temporary folders must be declared before the two paths below, which are built from
    // them.
    TempDir prefix;
    TempDir other;
    fs::path program = prefix / "bin" / ProgramName("pellisca-cli");
    fs::path user = other / "user";
};

TEST_F(InstalledHome, TheFirstStartFillsTheUsersDataFolder) {
#ifdef _WIN32
    GTEST_SKIP() << LinuxOnly(LinuxOnlyFeature::XdgFolders);
#endif
    const fs::path home = user / ".local/share/pellisca";
    // A command that only prints is enough to fill the home; the checks below look at what this
    // single start left behind.
    const ChildOutcome info = Run({"info"});
    ASSERT_EQ(info.Code, 0) << info.Out;
    EXPECT_NE(info.Out.find("Home: " + home.string() + "\n"), std::string::npos) << info.Out;
    EXPECT_TRUE(fs::exists(home / "CustomModels/Sample/PelliscaSample.plke"));
    EXPECT_TRUE(fs::exists(home / "PelliscaSample.u"));
    // The manual changes place on the way: share/doc/pellisca in the installation becomes docs in
    // the home.
    EXPECT_EQ(ReadText(home / "docs/index.html"), "manual");
    EXPECT_FALSE(fs::exists(prefix / "bin/CustomModels"));

    // A second start on the folder filled by the first must find the sample model there.
    const ChildOutcome models = Run({"models"});
    ASSERT_EQ(models.Code, 0) << models.Out;
    EXPECT_NE(models.Out.find("PelliscaSample"), std::string::npos) << models.Out;
}

TEST_F(InstalledHome, TheHomeOptionAndVariableStillWin) {
    const fs::path chosen = other / "chosen";
    fs::create_directories(chosen);
    // The rows cover the option with a separate value, the option with "=", and the variable
    // alone. The second also sets the variable to another folder, which shows that the option goes
    // before it.
    for (const auto& [args, variable] :
         std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>>{
             {{"--home", chosen.string(), "info"}, std::nullopt},
             {{"--home=" + chosen.string(), "info"}, "/nonexistent"},
             {{"info"}, chosen.string()}}) {
        const ChildOutcome info = Run(args, variable);
        ASSERT_EQ(info.Code, 0) << info.Out;
        EXPECT_NE(info.Out.find("Home: " + chosen.string() + "\n"), std::string::npos) << info.Out;
    }
    EXPECT_FALSE(fs::exists(user / ".local")) << "the user's folder was filled";
    EXPECT_FALSE(fs::exists(prefix / "bin/CustomModels")) << "the program's folder was filled";
    EXPECT_FALSE(fs::exists(chosen / "CustomModels")) << "a chosen home is never filled";
}

TEST_F(InstalledHome, VersionIsPrintedWithoutAHome) {
    // The second row names a home that does not exist and a command as well; --version must win
    // over both.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"--home", "/nonexistent", "--version", "info"}}) {
        const ChildOutcome run = Run(args);
        EXPECT_EQ(run.Code, 0) << run.Out;
        EXPECT_EQ(run.Out, std::string(VersionLine) + "\n");
    }
    EXPECT_FALSE(fs::exists(user / ".local"));
}

// The caption, the About box and --version show one version: the release
// number's major.minor with the release's label, both from the build.
TEST(ProgramVersion, TheShownNameComesFromTheReleaseNumber) {
    const std::string number = ProgramVersion;
    const std::string name = ProgramVersionName;
    // Cuts the last part of the number, so 1.2.3 gives 1.2. The blank required after it keeps a
    // name such as 1.20 from passing as 1.2.
    const std::string majorMinor = number.substr(0, number.rfind('.'));
    EXPECT_TRUE(name == number || name.starts_with(majorMinor + " ")) << name << " / " << number;
    EXPECT_EQ(std::string(ProductCaption), "Pellisca v" + name);
    EXPECT_EQ(std::string(VersionLine), "Pellisca " + name + " (" + number + ")");
}

TEST_F(InstalledHome, AHomeThatCannotBeMadeStopsWithTheReason) {
#ifdef _WIN32
    GTEST_SKIP() << LinuxOnly(LinuxOnlyFeature::XdgFolders);
#endif
    test::TempDir blocked;
    // A plain file named .local makes it impossible to create any folder below it.
    blocked.Write(".local", "a file in the way");
    ChildOptions options;
    // Run would set HOME to the fixture's own user folder, so this test passes its environment
    // itself.
    options.Environment = {{"HOME", blocked.Path().string()}, {"XDG_DATA_HOME", std::nullopt}};
    const ChildOutcome info = RunChild(program, {"info"}, options);
    EXPECT_EQ(info.Code, 1);
    EXPECT_NE(info.Out.find("pellisca-cli: Cannot prepare the home folder " +
                            (blocked.Path() / ".local/share/pellisca").string()),
              std::string::npos)
        << info.Out;
}

} // namespace
} // namespace pellisca::test
