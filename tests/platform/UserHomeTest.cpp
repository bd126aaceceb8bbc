/*
 * Checks how an installed copy gets a writable home folder for each user. FindInstalledData
 * recognises the installation from the program's folder, UserHomeFolder picks the place from the
 * environment values, and FillHomeFolder copies the sample files and the manual there. Whether
 * CustomModels exists decides whether a home is already filled. The Installation fixture lays out
 * a small prefix with a different short text in each file, so a copy can be traced to its source.
 */
#include "platform/UserHome.h"

#include "fixtures/ChildProcess.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;

// <prefix>/bin and <prefix>/share as an installation lays them out.
struct Installation {
    TempDir Prefix;
    // Prefix has to be declared before Data, because members are initialised in the order of
    // declaration and Data is built from its path.
    InstalledData Data{Prefix / "share/pellisca", Prefix / "share/doc/pellisca", {}};

    Installation() {
        fs::create_directories(Prefix / "bin");
        Prefix.Write("share/pellisca/PelliscaSample.u", "mesh");
        Prefix.Write("share/pellisca/CustomModels/Sample/PelliscaSample.plke", "model");
        Prefix.Write("share/pellisca/CustomModels/Sample/PelliscaSampleWire1.bmp", "wire");
        Prefix.Write("share/pellisca/samples/SampleSkinsDemo.plk", "project");
        Prefix.Write("share/doc/pellisca/index.html", "manual");
    }
};

TEST(FindInstalledData, OnlyABinFolderBesideTheInstalledShareFolder) {
    Installation installed;
    const auto found = FindInstalledData(installed.Prefix / "bin");
    // ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Data, installed.Data.Data);
    EXPECT_EQ(found->Manual, installed.Data.Manual);

    // A build's bin/ or an unpacked copy holds its own CustomModels.
    fs::create_directories(installed.Prefix / "bin/CustomModels");
    EXPECT_FALSE(FindInstalledData(installed.Prefix / "bin"));
    TempDir plain;
    fs::create_directories(plain / "bin");
    // Both folders are in the right place, but without CustomModels this is no installation.
    fs::create_directories(plain / "share/pellisca"); // without CustomModels
    EXPECT_FALSE(FindInstalledData(plain / "bin"));
}

TEST(UserHomeFolder, XdgDataHomeThenHome) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::XdgFolders);
#endif
    // A trailing slash must not lead to a doubled or missing part. If the first value is unset,
    // empty or relative, the folder goes below .local/share in the home directory.
    const struct {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    } cases[] = {
        {"/data/me", "/home/me", "/data/me/pellisca"},
        {"/data/me/", "/home/me", "/data/me/pellisca"},
        {nullptr, "/home/me", "/home/me/.local/share/pellisca"},
        {"", "/home/me", "/home/me/.local/share/pellisca"},
        {"relative/data", "/home/me", "/home/me/.local/share/pellisca"}, // ignored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserHomeFolder(c.Xdg, c.Home), fs::path(c.Expected)) << c.Xdg << " " << c.Home;
    }
    // With neither value usable there is no place to choose, and the message must tell the user
    // how to name one.
    try {
        UserHomeFolder(nullptr, "relative/home");
        ADD_FAILURE() << "a relative HOME was taken";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("--home or PELLISCA_HOME"), std::string::npos)
            << e.what();
    }
}

TEST(FillHomeFolder, TheFirstStartCopiesTheSampleModelProjectAndManual) {
    Installation installed;
    TempDir user;
    // Neither .local nor share exists yet, so filling has to create the parents as well.
    const fs::path home = user / ".local/share/pellisca";
    FillHomeFolder(home, installed.Data);
    EXPECT_EQ(ReadText(home / "PelliscaSample.u"), "mesh");
    EXPECT_EQ(ReadText(home / "CustomModels/Sample/PelliscaSample.plke"), "model");
    EXPECT_EQ(ReadText(home / "CustomModels/Sample/PelliscaSampleWire1.bmp"), "wire");
    EXPECT_EQ(ReadText(home / "samples/SampleSkinsDemo.plk"), "project");
    // The manual moves on the way: from share/doc/pellisca in the installation to docs in the
    // home.
    EXPECT_EQ(ReadText(home / "docs/index.html"), "manual");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order. The sorted list also proves that no temporary
    // folder is left; capitals sort before small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"CustomModels", "PelliscaSample.u", "docs", "samples"}));

    // Later starts leave the user's home as it is.
    WriteFileAtomic(home / "samples/SampleSkinsDemo.plk", "edited");
    fs::remove(home / "PelliscaSample.u");
    // CustomModels exists by now, so nothing is copied: the edited project stays as it is and the
    // deleted mesh does not return.
    FillHomeFolder(home, installed.Data);
    EXPECT_EQ(ReadText(home / "samples/SampleSkinsDemo.plk"), "edited");
    EXPECT_FALSE(fs::exists(home / "PelliscaSample.u"));
}

// A home without CustomModels (a start killed while filling it, or a
// settings file written first) is filled, keeping what it has and removing
// the half-made CustomModels of the killed start.
TEST(FillHomeFolder, AnUnfinishedHomeIsCompletedWithoutReplacingFiles) {
    Installation installed;
    TempDir home;
    home.Write("pellisca.ini", "[Options]");
    home.Write("samples/SampleSkinsDemo.plk", "mine");
    // The name of the staging folder ends in the id of the process that made it. An id that is no
    // longer running marks it as a leftover, not as the work of another start still going on.
    const std::string stage = ".CustomModels.fill-" + std::to_string(test::GoneProcessId());
    home.Write(stage + "/Sample/PelliscaSample.plke", "half");

    FillHomeFolder(home.Path(), installed.Data);
    EXPECT_EQ(ReadText(home / "pellisca.ini"), "[Options]");
    EXPECT_EQ(ReadText(home / "samples/SampleSkinsDemo.plk"), "mine");
    // The text is "model", not "half", so the file came from the installation and not from the
    // leftover folder.
    EXPECT_EQ(ReadText(home / "CustomModels/Sample/PelliscaSample.plke"), "model");
    EXPECT_EQ(ReadText(home / "PelliscaSample.u"), "mesh");
    EXPECT_FALSE(fs::exists(home / stage));
}

TEST(FillHomeFolder, AHomeThatCannotBeMadeIsReported) {
    Installation installed;
    TempDir user;
    // A plain file where a parent folder is needed makes creation fail for any user, root
    // included.
    user.Write("file", "in the way");
    try {
        FillHomeFolder(user / "file/pellisca", installed.Data);
        ADD_FAILURE() << "made a home below a file";
    } catch (const PelliscaError& e) {
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message and leaves its end open.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Cannot prepare the home folder " + (user / "file/pellisca").string(), 0),
                  0u)
            << e.what();
    }
}

} // namespace
} // namespace pellisca
