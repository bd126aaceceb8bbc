// The home of the Windows programs: their own folder when it is writable
// (the unpacked zip), else %APPDATA%\Pellisca, filled from their folder on
// the first start. Wine lets its processes (root here) write everywhere, so
// the unwritable folder is given to the choice rather than made.
#include "fixtures/ChildProcess.h"
#include "fixtures/Environment.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

namespace fs = std::filesystem;

// Lists direct entries only. They are sorted because directory_iterator promises no order and the
// result is compared with a fixed list.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An unpacked copy: pellisca-cli.exe with the sample files, a plugin, a
// library and a licence beside it.
class PortableHome : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, and the test body is then not run, so the copies below
        // can count on the listed files being there.
        const fs::path built = BuiltHome();
        if (const std::string missing = MissingBuiltFiles(
                {ProgramName("pellisca-cli"), "PelliscaSample.u",
                 "CustomModels/Sample/PelliscaSample.plke", "samples/SampleSkinsDemo.plk"});
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        // The copy is what Run starts, so the program's own folder is the temporary one and not
        // the build folder.
        fs::copy_file(built / ProgramName("pellisca-cli"), program);
        for (const char* folder : {"CustomModels", "samples"}) {
            // Without the recursive option only the files directly in the folder would be copied,
            // and CustomModels/Sample would be left out.
            fs::copy(built / folder, unpacked / folder, fs::copy_options::recursive);
        }
        fs::copy_file(built / "PelliscaSample.u", unpacked / "PelliscaSample.u");
        // Short texts are enough, since no test loads these files. Of the four, only the manual is
        // expected in a filled home; the plugin, the library and the licence must stay behind.
        unpacked.Write("docs/index.html", "manual");
        unpacked.Write("platforms/qwindows.dll", "plugin");
        unpacked.Write("Qt6Core.dll", "library");
        unpacked.Write("licenses/zlib/LICENSE", "licence");
    }

    ChildOutcome Run(const std::vector<std::string>& args) const {
        ChildOptions options;
        // APPDATA points to an empty temporary folder, so a test can tell whether the child wrote
        // there.
        options.Environment = {{"APPDATA", appData.Path().string()},
                               {"PELLISCA_HOME", std::nullopt}};
        return RunChild(program, args, options);
    }

    TempDir unpacked;
    TempDir appData;
    // Built from unpacked, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    fs::path program = unpacked / ProgramName("pellisca-cli");
};

TEST_F(PortableHome, AWritableFolderIsItsOwnHome) {
    const ChildOutcome info = Run({"info"});
    ASSERT_EQ(info.Code, 0) << info.Out;
    // The line break is part of the searched text, so a home in a subfolder of unpacked would not
    // match.
    EXPECT_NE(info.Out.find("Home: " + unpacked.Path().string() + "\n"), std::string::npos)
        << info.Out;
    const ChildOutcome models = Run({"models"});
    ASSERT_EQ(models.Code, 0) << models.Out;
    EXPECT_NE(models.Out.find("PelliscaSample"), std::string::npos) << models.Out;
    // Stands after both runs, so it covers the models command as well as info.
    EXPECT_TRUE(fs::is_empty(appData.Path())) << "APPDATA was filled";
    EXPECT_EQ(DefaultHomeFolder(unpacked.Path()), unpacked.Path());
}

TEST_F(PortableHome, AnUnwritableFolderFillsAppDataOnTheFirstStart) {
    const EnvironmentScope variable("APPDATA", appData.Path().string());
    const fs::path home = appData / "Pellisca";
    EXPECT_EQ(WindowsHomeFolder(unpacked.Path(), false), home);
    // The list is exact: a copied program, Qt6Core.dll, platforms or licenses folder would make it
    // fail.
    EXPECT_EQ(Names(home),
              (std::vector<std::string>{"CustomModels", "PelliscaSample.u", "docs", "samples"}));
    EXPECT_EQ(ReadText(home / "CustomModels/Sample/PelliscaSample.plke"),
              ReadText(unpacked / "CustomModels/Sample/PelliscaSample.plke"));
    EXPECT_EQ(ReadText(home / "samples/SampleSkinsDemo.plk"),
              ReadText(unpacked / "samples/SampleSkinsDemo.plk"));
    EXPECT_EQ(ReadText(home / "docs/index.html"), "manual");

    // Later starts leave the user's home as it is.
    WriteFileAtomic(home / "samples/SampleSkinsDemo.plk", "edited");
    // One file is edited and another removed, to show that a second call neither overwrites nor
    // restores what the first one copied.
    fs::remove(home / "PelliscaSample.u");
    EXPECT_EQ(WindowsHomeFolder(unpacked.Path(), false), home);
    EXPECT_EQ(ReadText(home / "samples/SampleSkinsDemo.plk"), "edited");
    EXPECT_FALSE(fs::exists(home / "PelliscaSample.u"));
}

TEST_F(PortableHome, AnAppDataHomeThatCannotBeMadeIsReported) {
    // A plain file with the name of the home folder makes it impossible to create that folder.
    appData.Write("Pellisca", "a file in the way");
    // Three values of APPDATA: a folder where the home is blocked, no value at all, and a relative
    // path, which counts as naming no folder. Only the beginning of each message is compared, so
    // more detail may follow it.
    for (const auto& [value, message] :
         {std::pair<std::optional<std::string>, std::string>{appData.Path().string(),
                                                             "Cannot prepare the home folder " +
                                                                 (appData / "Pellisca").string()},
          {std::nullopt, "Cannot find a home folder: APPDATA names no folder"},
          {"relative\\folder", "Cannot find a home folder: APPDATA names no folder"}}) {
        const EnvironmentScope variable("APPDATA", value);
        try {
            WindowsHomeFolder(unpacked.Path(), false);
            // Reached only when the call returns without throwing. ADD_FAILURE does not leave the
            // loop, so the remaining values are still tried.
            ADD_FAILURE() << "a home was made with APPDATA " << value.value_or("unset");
        } catch (const PelliscaError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(message)) << e.what();
        }
    }
    // The blocking file is still there, but a writable folder is returned as it is and needs no
    // home in APPDATA.
    EXPECT_EQ(WindowsHomeFolder(unpacked.Path(), true), unpacked.Path());
}

} // namespace
} // namespace pellisca::test
