/*
 * Tests whole-file writing through a temporary file that takes the target's name only at the end,
 * so a failed or dropped write leaves the old contents. The usual pattern is to fill a fresh
 * TempDir, write or provoke a failure, then check both the file's text and the folder's listing,
 * where a leftover temporary file would show. The names of those temporary files are tested too,
 * because the process id in them decides which leftovers a later write may remove. The last test
 * covers reading a file back under a size cap.
 */
#include "platform/AtomicFile.h"

#include "fixtures/ChildProcess.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/Error.h"
#include "platform/ProcessIds.h"
#include "platform/TemporaryFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pellisca {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;

// Lists files and folders alike, without going into subfolders. The iterator promises no order, so
// the names are sorted before they are compared with a fixed list.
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
    // The leading 0 shows that the span's length counts and a zero byte does not end the data.
    WriteFileAtomic(file, std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(ReadFileBytes(file), std::vector<std::uint8_t>(bytes, bytes + 4));
    // Empty contents are a real write: the file stays, with nothing in it.
    WriteFileAtomic(file, "");
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"pellisca.ini"});
}

// Pieces written one after another; nothing in place until Commit, and a
// writer dropped before it (a failed compile) leaves the old file alone.
TEST(AtomicFileWriter, PiecesAppearOnlyAtCommitAndAnAbandonedWriterLeavesTheOldFile) {
    TempDir dir;
    auto file = dir.Write("skins.utx", "old");
    auto other = dir / "skins.int";
    {
        // Two writers are open in the same folder at once, so their temporary files must not
        // collide.
        AtomicFileWriter out(file);
        AtomicFileWriter second(other);
        out.Write("new ");
        second.Write("text");
        const std::uint8_t tail[] = {'p', 'a', 'c', 'k'};
        out.Write(std::span<const std::uint8_t>(tail));
        // Sync is not Commit: the target of this writer still does not exist two lines further
        // down.
        second.Sync();
        EXPECT_EQ(ReadText(file), "old");
        EXPECT_FALSE(fs::exists(other));
        out.Commit();
        EXPECT_EQ(ReadText(file), "new pack");
        EXPECT_THROW(out.Write("late"), PelliscaError);
        // second is dropped uncommitted.
    }
    // Checked again after both writers are destroyed: the refused late write changed nothing, and
    // the dropped writer left neither its target nor a temporary file.
    EXPECT_EQ(ReadText(file), "new pack");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"skins.utx"});
    {
        AtomicFileWriter out(file);
        out.Write("half");
    }
    EXPECT_EQ(ReadText(file), "new pack");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"skins.utx"});
}

// Linux: the mode; Windows: the attributes (hidden).
TEST(WriteFileAtomic, KeepsThePermissionsOfTheReplacedFile) {
    TempDir dir;
    auto file = dir.Write("a.plk", "old");
#ifdef _WIN32
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    WriteFileAtomic(file, "new");
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
#else
    ::chmod(file.c_str(), 0600);
    // An ordinary create with 0666 under the common umask 022 gives 0644, so a mode of 0600
    // afterwards must have been carried over from the old file.
    WriteFileAtomic(file, "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also holds the file type, so only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
}

TEST(WriteFileAtomic, AFolderInTheWayIsReportedAndLeftAlone) {
    TempDir dir;
    fs::create_directory(dir / "Textures");
    dir.Write("Textures/keep.bmp", "data");
    try {
        WriteFileAtomic(dir / "Textures", "x");
        ADD_FAILURE() << "wrote over a folder";
    } catch (const PelliscaError& e) {
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message. What follows the last colon is the system's reason and is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind("Cannot write " + (dir / "Textures").string() + ": ", 0),
            0u)
            << e.what();
    }
    EXPECT_EQ(ReadText(dir / "Textures/keep.bmp"), "data");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"Textures"});
}

TEST(WriteFileAtomic, AFolderThatCannotBeWrittenLeavesTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::FileModes);
#else
    // Root is not held back by folder modes, so the write would succeed and the test would fail
    // for no good reason.
    if (geteuid() == 0) {
        GTEST_SKIP() << test::RunningAsRoot();
    }
    TempDir dir;
    auto file = dir.Write("locked/pellisca.ini", "old");
    ::chmod((dir / "locked").c_str(), 0555);
    // Only the folder is locked, not the file. The write fails because mode 0555 lets no new name
    // be created or renamed there.
    EXPECT_THROW(WriteFileAtomic(file, "new"), PelliscaError);
    ::chmod((dir / "locked").c_str(), 0755);
    // The folder is writable again by now. With 0555 left on it, the entries inside could not be
    // deleted in a cleanup.
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(FolderNames(dir / "locked"), std::vector<std::string>{"pellisca.ini"});
#endif
}

#ifdef _WIN32
// The game holding the package open, sharing nothing, reading, or reading and
// writing: the message says so and the old file and the folder stay as they were.
TEST(WriteFileAtomic, AFileHeldOpenWithoutSharingLeavesTheOldFile) {
    // None of the three modes includes FILE_SHARE_DELETE, which Windows asks for before an open
    // file may be renamed over or deleted. Sharing reads and writes is therefore still not enough
    // for a replace.
    for (const DWORD share :
         {DWORD{0}, DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        SCOPED_TRACE(share);
        TempDir dir;
        auto file = dir.Write("Skins.utx", "old");
        const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        try {
            WriteFileAtomic(file, "new");
            ADD_FAILURE() << "replaced a file held open";
        } catch (const PelliscaError& e) {
            EXPECT_NE(std::string(e.what()).find("Skins.utx: another program holds the file "
                                                 "open; close it there and try again"),
                      std::string::npos)
                << e.what();
        }
        ::CloseHandle(held);
        // The handle must be closed first: with a share mode of 0 this test could not open the
        // file for reading either.
        EXPECT_EQ(ReadText(file), "old");
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"Skins.utx"});
    }
}
#endif

TEST(WriteFileAtomic, AMissingFolderIsAnError) {
    TempDir dir;
    // Folders missing on the way to the file are not created.
    EXPECT_THROW(WriteFileAtomic(dir / "no/such/file.utx", "x"), PelliscaError);
}

TEST(WriteFileAtomic, ALinkGetsTheNewContentsInItsTarget) {
    TempDir dir;
    auto real = dir.Write("real.ini", "old");
    std::error_code ec;
    // The overload with an error code is used because a system may refuse to make links, which is
    // a reason to skip, not a failure.
    fs::create_symlink(real, dir / "link.ini", ec);
    if (ec) {
        GTEST_SKIP() << test::NoFileLinks(ec.message());
    }
    WriteFileAtomic(dir / "link.ini", "new");
    // Renaming a temporary file over the link's own name would have turned the link into a plain
    // file and left real.ini old.
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadText(real), "new");
}

TEST(TemporaryFiles, NamesCarryTheProcessThatMadeThem) {
    const std::string made = TemporaryFileName("abcSkins.utx");
    EXPECT_TRUE(made.starts_with(".abcSkins.utx.tmp-" + std::to_string(CurrentProcessId()) + "-"))
        << made;
    EXPECT_EQ(TemporaryFileOwner(made), std::optional<long>(CurrentProcessId()));

    // Owner is nullopt where the name does not have the exact form, which keeps such a file from
    // being taken for a leftover. In the second row the target's own name is x.tmp-7, so the last
    // .tmp- counts and the owner is 9, not 7.
    const struct {
        const char* Name;
        std::optional<long> Owner;
    } cases[] = {
        {".a.int.tmp-42-0123456789ab", 42},           {".x.tmp-7.tmp-9-abcdefabcdef", 9},
        {"a.int.tmp-42-0123456789ab", std::nullopt},  // no leading dot
        {".a.int.tmp-42-0123456789a", std::nullopt},  // eleven digits
        {".a.int.tmp-42-0123456789aB", std::nullopt}, // capital
        {".a.int.tmp--0123456789ab", std::nullopt},   // no process id
        {".a.int.tmp-0-0123456789ab", std::nullopt},  {".a.int.tmp-4x-0123456789ab", std::nullopt},
        {"..tmp-42-0123456789ab", std::nullopt}, // no target name
        {".a.int.tmp-0123456789ab", std::nullopt},    {".a.int", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemporaryFileOwner(c.Name), c.Owner) << c.Name;
    }
}

// What a process killed between naming and renaming its temporary file left
// is removed by the next write into that folder; files of running processes
// and other names stay.
TEST(WriteFileAtomic, RemovesTheTemporaryFilesOfGoneProcesses) {
    TempDir dir;
    const std::string gone =
        ".a.utx.tmp-" + std::to_string(test::GoneProcessId()) + "-0123456789ab";
    const std::string running =
        ".a.utx.tmp-" + std::to_string(CurrentProcessId()) + "-0123456789ab";
    dir.Write(gone, "half");
    dir.Write(running, "busy");
    dir.Write("a.utx.tmp-1-0123456789ab", "user's");
    fs::create_directory(dir /
                         (".b.tmp-" + std::to_string(test::GoneProcessId()) + "-0123456789ab"));
    // The file written is b.int while the leftovers belong to a.utx and b: the cleanup covers the
    // folder, not just earlier writes of the same target.
    WriteFileAtomic(dir / "b.int", "new");
    std::vector<std::string> names = FolderNames(dir.Path());
    // Three of the four seeded entries survive and b.int joins them; the half-written file of the
    // gone process is missing. The assertion is fatal because the lines below index up to
    // names[3], relying on the dot sorting before letters.
    ASSERT_EQ(names.size(), 4u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], running);
    EXPECT_TRUE(names[1].starts_with(".b.tmp-")) << names[1]; // a folder is never removed
    EXPECT_EQ(names[2], "a.utx.tmp-1-0123456789ab");
    EXPECT_EQ(names[3], "b.int");
    EXPECT_EQ(ReadText(dir / "b.int"), "new");
}

TEST(ReadFileBytes, RefusesMissingFoldersAndOversizedFiles) {
    TempDir dir;
    auto file = dir.Write("ten.bin", "0123456789");
    // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with 9.
    EXPECT_EQ(ReadFileBytes(file, 10).size(), 10u);
    try {
        ReadFileBytes(file, 9);
        ADD_FAILURE() << "read past the cap";
    } catch (const PelliscaError& e) {
        EXPECT_NE(std::string(e.what()).find("ten.bin"), std::string::npos) << e.what();
    }
    // The system's own words for a missing file.
#ifdef _WIN32
    const std::string missing = ": ";
#else
    const std::string missing = ": No such file or directory";
#endif
    // The folder's message has fixed wording, while for the missing file Windows is only held to
    // the colon, as its error texts depend on the system's language.
    for (const auto& [path, reason] : {std::pair{dir / "missing.bin", missing},
                                       std::pair{dir.Path(), std::string(": it is a folder")}}) {
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << path;
        } catch (const PelliscaError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Cannot read " + path.string() + reason))
                << e.what();
        }
    }
}

} // namespace
} // namespace pellisca
