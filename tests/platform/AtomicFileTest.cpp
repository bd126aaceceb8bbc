#include "platform/AtomicFile.h"

#include "fixtures/TempDir.h"
#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellisca {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileAtomic, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempDir dir;
    auto file = dir / "pellisca.ini";
    WriteFileAtomic(file, "first");
    EXPECT_EQ(ReadText(file), "first");
    const std::uint8_t bytes[] = {0, 1, 2, 255};
    WriteFileAtomic(file, std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(ReadFileBytes(file), std::vector<std::uint8_t>(bytes, bytes + 4));
    WriteFileAtomic(file, "");
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"pellisca.ini"});
}

TEST(WriteFileAtomic, KeepsThePermissionsOfTheReplacedFile) {
    TempDir dir;
    auto file = dir.Write("a.plk", "old");
    ::chmod(file.c_str(), 0600);
    WriteFileAtomic(file, "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(WriteFileAtomic, AFolderInTheWayIsReportedAndLeftAlone) {
    TempDir dir;
    fs::create_directory(dir / "Textures");
    dir.Write("Textures/keep.bmp", "data");
    try {
        WriteFileAtomic(dir / "Textures", "x");
        ADD_FAILURE() << "wrote over a folder";
    } catch (const PelliscaError& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("Cannot write " + (dir / "Textures").string() + ": ", 0),
            0u)
            << e.what();
    }
    EXPECT_EQ(ReadText(dir / "Textures/keep.bmp"), "data");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"Textures"});
}

TEST(WriteFileAtomic, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root: permissions are not enforced";
    }
    TempDir dir;
    auto file = dir.Write("locked/pellisca.ini", "old");
    ::chmod((dir / "locked").c_str(), 0555);
    EXPECT_THROW(WriteFileAtomic(file, "new"), PelliscaError);
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(FolderNames(dir / "locked"), std::vector<std::string>{"pellisca.ini"});
}

TEST(WriteFileAtomic, AMissingFolderIsAnError) {
    TempDir dir;
    EXPECT_THROW(WriteFileAtomic(dir / "no/such/file.utx", "x"), PelliscaError);
}

TEST(WriteFileAtomic, ALinkGetsTheNewContentsInItsTarget) {
    TempDir dir;
    auto real = dir.Write("real.ini", "old");
    fs::create_symlink(real, dir / "link.ini");
    WriteFileAtomic(dir / "link.ini", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadText(real), "new");
}

TEST(ReadFileBytes, RefusesMissingFoldersAndOversizedFiles) {
    TempDir dir;
    auto file = dir.Write("ten.bin", "0123456789");
    EXPECT_EQ(ReadFileBytes(file, 10).size(), 10u);
    try {
        ReadFileBytes(file, 9);
        ADD_FAILURE() << "read past the cap";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("ten.bin"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ReadFileBytes(dir / "missing.bin"), PelliscaError);
    EXPECT_THROW(ReadFileBytes(dir.Path()), PelliscaError);
}

} // namespace
} // namespace pellisca
