/*
 * Writes umod archives with WriteUmod and takes them apart again with a small independent parser,
 * so that layout errors are not hidden by shared code. ParseUmod reads the trailer at the end of
 * the file, follows it to the directory and copies out each entry through TReader, throwing on any
 * inconsistency. The fixture lays out a project folder with package, definition file, read-me and
 * bitmap, and WriteAndParse joins both steps. Further tests check that a refused or failed write
 * keeps what was there and leaves no temporary files.
 */
#include "writers/UmodWriter.h"

#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "writers/Crc32.h"
#include "writers/UmodArchive.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellisca {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// An archive read back the way the game's installer reads it: trailer at
// the end, directory where the trailer says.
struct TParsedEntry {
    std::string Path;
    std::uint32_t Offset = 0, Size = 0, Flags = 0;
    std::string Bytes;
};

// The numbers are the trailer fields in the order they are stored. Raw keeps the whole file, so
// that tests can recompute the size and the checksum.
struct TParsedUmod {
    std::uint32_t Magic = 0, DirectoryOffset = 0, FileSize = 0, Version = 0, Crc = 0;
    std::vector<TParsedEntry> Entries;
    std::vector<std::uint8_t> Raw;
};

// Reads forward from a given position. It holds a reference to the bytes, so the vector must
// outlive the reader.
class TReader {
public:
    TReader(const std::vector<std::uint8_t>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    // The other reads all go through here, so a wrong offset or a cut-off directory ends in an
    // exception instead of a read outside the vector.
    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            throw std::runtime_error("read past the end");
        }
        return bytes_[at_++];
    }
    // Puts the lowest byte first whatever the byte order of the machine: A3 C5 E3 9F becomes
    // 0x9FE3C5A3.
    std::uint32_t UInt32() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(Byte()) << shift;
        }
        return value;
    }
    // Reads a signed number of variable length. The first byte holds the sign in bit 7, a "more
    // follows" flag in bit 6 and the low six bits of the value; each later byte adds seven bits
    // and uses bit 7 as its flag. The bytes 46 02 give 6 + 2 * 64 = 134, while values up to 63 fit
    // in one byte.
    std::int32_t CompactIndex() {
        std::uint8_t first = Byte();
        std::uint32_t value = first & 0x3Fu;
        if ((first & 0x40u) != 0) {
            int shift = 6;
            std::uint8_t next = 0;
            do {
                next = Byte();
                value |= static_cast<std::uint32_t>(next & 0x7Fu) << shift;
                shift += 7;
            } while ((next & 0x80u) != 0 && shift < 35);
        }
        auto signedValue = static_cast<std::int32_t>(value);
        return (first & 0x80u) != 0 ? -signedValue : signedValue;
    }
    std::size_t Position() const { return at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

TParsedUmod ParseUmod(const fs::path& file) {
    TParsedUmod umod;
    umod.Raw = ReadFileBytes(file);
    const auto& raw = umod.Raw;
    // Without this check the subtraction below would wrap around for a file shorter than the
    // trailer.
    if (raw.size() < UmodTrailerSize) {
        throw std::runtime_error("too short");
    }
    TReader trailer(raw, raw.size() - UmodTrailerSize);
    umod.Magic = trailer.UInt32();
    umod.DirectoryOffset = trailer.UInt32();
    umod.FileSize = trailer.UInt32();
    umod.Version = trailer.UInt32();
    umod.Crc = trailer.UInt32();

    TReader directory(raw, umod.DirectoryOffset);
    const std::int32_t count = directory.CompactIndex();
    for (std::int32_t i = 0; i < count; ++i) {
        TParsedEntry entry;
        // The stored length includes the closing zero byte, which is why that byte is checked and
        // then removed from the path.
        const std::int32_t length = directory.CompactIndex();
        for (std::int32_t c = 0; c < length; ++c) {
            entry.Path += static_cast<char>(directory.Byte());
        }
        if (entry.Path.empty() || entry.Path.back() != '\0') {
            throw std::runtime_error("path without its zero byte");
        }
        entry.Path.pop_back();
        entry.Offset = directory.UInt32();
        entry.Size = directory.UInt32();
        entry.Flags = directory.UInt32();
        // The sum is formed in 64 bits because it could wrap in 32: offset 0xFFFFFFFF with size 2
        // would look like 1. The check has to come before the copy, whose iterators would
        // otherwise run past the data.
        if (std::uint64_t{entry.Offset} + entry.Size > umod.DirectoryOffset) {
            throw std::runtime_error("entry beyond the data");
        }
        entry.Bytes.assign(raw.begin() + entry.Offset, raw.begin() + entry.Offset + entry.Size);
        umod.Entries.push_back(entry);
    }
    // The directory must fill the space up to the trailer exactly, so a wrong entry count or stray
    // bytes between the two are noticed.
    if (directory.Position() != raw.size() - UmodTrailerSize) {
        throw std::runtime_error("directory does not end at the trailer");
    }
    return umod;
}

std::string Slurp(const fs::path& file) {
    const auto bytes = ReadFileBytes(file);
    return {bytes.begin(), bytes.end()};
}

// Returns the lines of one section, from behind its header to the next blank line. A missing
// header and an empty section both give an empty list.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& header) {
    std::vector<std::string> lines;
    std::size_t at = text.find(header + "\r\n");
    if (at == std::string::npos) {
        return lines;
    }
    at += header.size() + 2;
    for (;;) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos || end == at) {
            return lines;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Lists one level only, and just the names. The sorting matters because directory iteration has no
// fixed order.
std::vector<fs::path> FolderContents(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.push_back(item.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class UmodWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        project_ = dir_ / "MySkins.plk";
        dir_.Write("MySkins.plk", "[General]\r\n");
        // The package has 4 + 70000 + 7 = 70011 bytes, more than a 16-bit size could hold, and is
        // full of zeros, so code that treats it as text would cut it short.
        packageBytes_ = std::string("\xC1\x83\x2A\x9E", 4) + std::string(70000, '\0') + "utx end";
        dir_.Write("MySkins.utx", packageBytes_);
        dir_.Write("MySkins.int", "[Public]\r\nObject=(Name=MySkins.a,Class=Texture)\r\n");
        readMe_ = dir_.Write("docs/notes.htm", "<p>read me</p>");
        // The explicit length keeps the bytes after the embedded zeros; without it the string
        // would end at "BM".
        bitmap_ = dir_.Write("docs/logo.bmp", std::string("BM\0\0\x01\x02", 6));
    }

    // The archive is expected beside the project file, with the same base name and the extension
    // .umod.
    TParsedUmod WriteAndParse(const TUmodOptions& options) {
        WriteUmod(project_, options);
        return ParseUmod(dir_ / "MySkins.umod");
    }

    TempDir dir_;
    fs::path project_, readMe_, bitmap_;
    std::string packageBytes_;
};

TEST_F(UmodWriterTest, EntriesInOrderWithTheirBytes) {
    struct Case {
        bool ReadMe, Bitmap;
        std::vector<std::string> Paths;
    };
    // All four combinations of the two optional files, since each must be able to appear alone.
    // When both are given, the read-me comes before the bitmap, and both are renamed after the
    // package.
    const Case cases[] = {
        {false,
         false,
         {"System\\Manifest.ini", "System\\Manifest.int", "Textures\\MySkins.utx",
          "System\\MySkins.int"}},
        {true,
         false,
         {"System\\Manifest.ini", "System\\Manifest.int", "Textures\\MySkins.utx",
          "System\\MySkins.int", "Help\\MySkins_readme.htm"}},
        {false,
         true,
         {"System\\Manifest.ini", "System\\Manifest.int", "Textures\\MySkins.utx",
          "System\\MySkins.int", "Help\\MySkins.bmp"}},
        {true,
         true,
         {"System\\Manifest.ini", "System\\Manifest.int", "Textures\\MySkins.utx",
          "System\\MySkins.int", "Help\\MySkins_readme.htm", "Help\\MySkins.bmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ReadMe) + std::to_string(c.Bitmap));
        TUmodOptions options;
        options.UMODReadMe = c.ReadMe ? readMe_.string() : "";
        options.UMODBitmap = c.Bitmap ? bitmap_.string() : "";
        const TParsedUmod umod = WriteAndParse(options);

        ASSERT_EQ(umod.Entries.size(), c.Paths.size());
        // The data starts at byte 0 and has no gaps, so the running sum of the sizes is both the
        // next offset and, after the last entry, the start of the directory.
        std::uint32_t offset = 0;
        for (std::size_t i = 0; i < c.Paths.size(); ++i) {
            const auto& entry = umod.Entries[i];
            EXPECT_EQ(entry.Path, c.Paths[i]);
            EXPECT_EQ(entry.Offset, offset) << "entries lie back to back";
            // The two manifests at the front carry the flags 3, matching the Flags=3 of their Copy
            // lines; the packed files carry 0.
            EXPECT_EQ(entry.Flags, i < 2 ? 3u : 0u);
            offset += entry.Size;
        }
        EXPECT_EQ(umod.DirectoryOffset, offset);

        // The expected contents are gathered in archive order but without the manifests, hence the
        // + 2 when they are compared.
        std::vector<std::string> sources = {packageBytes_, Slurp(dir_ / "MySkins.int")};
        if (c.ReadMe) {
            sources.push_back(Slurp(readMe_));
        }
        if (c.Bitmap) {
            sources.push_back(Slurp(bitmap_));
        }
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole 70011-byte
            // package.
            EXPECT_TRUE(umod.Entries[i + 2].Bytes == sources[i]) << c.Paths[i + 2];
        }

        // The setup manifest lists the files with their sizes and states the
        // real lengths of both manifests.
        const std::string& setup = umod.Entries[0].Bytes;
        const std::string& localized = umod.Entries[1].Bytes;
        std::vector<std::string> skinGroup;
        for (std::size_t i = 2; i < umod.Entries.size(); ++i) {
            skinGroup.push_back("File=(Src=" + umod.Entries[i].Path +
                                ",Size=" + std::to_string(umod.Entries[i].Size) + ")");
        }
        EXPECT_EQ(LinesAfter(setup, "[SkinGroup]"), skinGroup);
        EXPECT_EQ(LinesAfter(setup, "[SetupGroup]"),
                  (std::vector<std::string>{
                      "Copy=(Src=System\\Manifest.ini,Master=System\\Manifest.ini,Size=" +
                          std::to_string(setup.size()) + ",Flags=3)",
                      "Copy=(Src=System\\Manifest.int,Master=System\\Manifest.int,Size=" +
                          std::to_string(localized.size()) + ",Flags=3)"}));
        EXPECT_TRUE(Contains(setup, "Archive=MySkins.umod\r\n"));
        EXPECT_EQ(Contains(localized, "Logo=Help\\MySkins.bmp\r\n"), c.Bitmap);
        EXPECT_EQ(Contains(localized, "ReadMe=Help\\MySkins_readme.htm\r\n"), c.ReadMe);
    }
}

TEST_F(UmodWriterTest, TrailerFieldsAndCrc) {
    TUmodOptions options;
    options.UMODReadMe = readMe_.string();
    const TParsedUmod umod = WriteAndParse(options);
    EXPECT_EQ(umod.Magic, 0x9FE3C5A3u);
    EXPECT_EQ(umod.Version, 1u);
    EXPECT_EQ(umod.FileSize, umod.Raw.size());
    // The checksum starts from 0 and covers the data and the directory but not the trailer, which
    // holds it. The file size, by contrast, includes the trailer.
    EXPECT_EQ(umod.Crc, CrcUpdate(umod.Raw.data(), umod.Raw.size() - UmodTrailerSize, 0));
}

TEST_F(UmodWriterTest, OptionsReachTheManifests) {
    TUmodOptions options;
    options.UMODProductName = "Steel Skins";
    options.UMODVersion = "3";
    options.UMODDeveloper = "Ana";
    options.UMODURL = "http://example.org/";
    options.ServerSupport = false;
    const TParsedUmod umod = WriteAndParse(options);
    const std::string& setup = umod.Entries[0].Bytes;
    const std::string& localized = umod.Entries[1].Bytes;
    // The product name from the options goes into the localized manifest only; the setup manifest
    // keeps the package name as its product.
    EXPECT_TRUE(Contains(setup, "\r\nProduct=MySkins\r\nVersion=3\r\n"));
    EXPECT_FALSE(Contains(setup, "umodINIGroup"));
    EXPECT_TRUE(Contains(localized, "LocalProduct=Steel Skins\r\n"));
    EXPECT_TRUE(Contains(localized, "Developer=Ana\r\nProductURL=http://example.org/\r\n"));
}

TEST_F(UmodWriterTest, StoredReadMePathWithBackslashes) {
    // Project files written on Windows keep '\' in stored paths.
    const std::string stored = (dir_.Path() / "docs").string() + "\\NOTES.TXT";
    dir_.Write("docs/NOTES.TXT", "hello");
    TUmodOptions options;
    options.UMODReadMe = stored;
    const TParsedUmod umod = WriteAndParse(options);
    ASSERT_EQ(umod.Entries.size(), 5u);
    // The package name replaces the stored file name, but the extension keeps its upper case.
    EXPECT_EQ(umod.Entries[4].Path, "Help\\MySkins_readme.TXT");
    EXPECT_EQ(umod.Entries[4].Bytes, "hello");
}

TEST_F(UmodWriterTest, LongPackageNameKeepsDirectoryReadable) {
    // Paths of 64 characters and more need the second byte of the name length.
    const std::string name(120, 'q');
    const fs::path project = dir_ / (name + ".plk");
    dir_.Write(name + ".utx", "pkg");
    dir_.Write(name + ".int", "[Public]\r\n");
    // No .plk was written under this name, yet the call must succeed: the path only has to give
    // the folder and the base name.
    WriteUmod(project, TUmodOptions{});
    const TParsedUmod umod = ParseUmod(dir_ / (name + ".umod"));
    ASSERT_EQ(umod.Entries.size(), 4u);
    // With its zero byte this path has 9 + 120 + 4 + 1 = 134 characters, so its length is stored
    // as the two bytes 46 02.
    EXPECT_EQ(umod.Entries[2].Path, "Textures\\" + name + ".utx");
    EXPECT_EQ(umod.Entries[2].Bytes, "pkg");
    const std::string& setup = umod.Entries[0].Bytes;
    EXPECT_GE(setup.size(), 1000u);
    // The comma belongs to the search text, so that a longer number starting with the same digits
    // does not match.
    EXPECT_TRUE(Contains(setup, "Manifest.ini,Size=" + std::to_string(setup.size()) + ","));
}

// Each case starts with a complete set of inputs in a folder of its own, and Break then spoils
// exactly one thing. The previous archive must survive with its content unchanged, whichever input
// is at fault.
TEST_F(UmodWriterTest, MissingInputsFailBeforeWritingAndKeepThePreviousArchive) {
    struct Case {
        const char* Name;
        void (*Break)(const TempDir&, TUmodOptions&);
        const char* Message;
    };
    const Case cases[] = {
        {"read-me",
         [](const TempDir& d, TUmodOptions& o) { o.UMODReadMe = (d / "gone.txt").string(); },
         "read-me file"},
        {"bitmap",
         [](const TempDir& d, TUmodOptions& o) { o.UMODBitmap = (d / "gone.bmp").string(); },
         "bitmap file"},
        {"package", [](const TempDir& d, TUmodOptions&) { fs::remove(d / "MySkins.utx"); },
         "package file"},
        {"definition", [](const TempDir& d, TUmodOptions&) { fs::remove(d / "MySkins.int"); },
         "package definition file"},
        {"line break", [](const TempDir&, TUmodOptions& o) { o.UMODProductName = "A\r\nB"; },
         "line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        dir.Write("MySkins.utx", "pkg");
        dir.Write("MySkins.int", "[Public]\r\n");
        const fs::path previous = dir.Write("MySkins.umod", "previous archive");
        TUmodOptions options;
        c.Break(dir, options);
        try {
            WriteUmod(dir / "MySkins.plk", options);
            ADD_FAILURE() << "no error";
        } catch (const PelliscaError& error) {
            EXPECT_TRUE(Contains(error.what(), c.Message)) << error.what();
        }
        EXPECT_EQ(Slurp(previous), "previous archive");
        // A name with a leading dot would be a temporary file left by the failed call.
        for (const auto& name : FolderContents(dir.Path())) {
            EXPECT_NE(name.string().front(), '.') << "left behind: " << name;
        }
    }
}

TEST_F(UmodWriterTest, MissingFileMessageNamesThePath) {
    TUmodOptions options;
    options.UMODReadMe = (dir_ / "gone.txt").string();
    try {
        WriteUmod(project_, options);
        FAIL() << "no error";
    } catch (const PelliscaError& error) {
        EXPECT_TRUE(Contains(error.what(), (dir_ / "gone.txt").string())) << error.what();
    }
    // Here there was no earlier archive, so the failed call must not leave a new one either.
    EXPECT_FALSE(fs::exists(dir_ / "MySkins.umod"));
}

TEST_F(UmodWriterTest, ReplacesAnExistingArchiveAndLeavesNoTemporaryFiles) {
    dir_.Write("MySkins.umod", "old");
    WriteUmod(project_, TUmodOptions{});
    EXPECT_EQ(ParseUmod(dir_ / "MySkins.umod").Entries.size(), 4u);
    // The list is complete, so any extra file fails the comparison. In byte order the capital M
    // sorts before the small d.
    std::vector<fs::path> expected = {"MySkins.int", "MySkins.plk", "MySkins.umod", "MySkins.utx",
                                      "docs"};
    EXPECT_EQ(FolderContents(dir_.Path()), expected);
}

TEST_F(UmodWriterTest, FailedWriteIsReported) {
    // A folder occupying the archive's name lets all inputs pass and makes the write itself fail.
    // The folder must still be there afterwards, with nothing added beside it.
    fs::create_directory(dir_ / "MySkins.umod");
    EXPECT_THROW(WriteUmod(project_, TUmodOptions{}), PelliscaError);
    EXPECT_TRUE(fs::is_directory(dir_ / "MySkins.umod"));
    std::vector<fs::path> expected = {"MySkins.int", "MySkins.plk", "MySkins.umod", "MySkins.utx",
                                      "docs"};
    EXPECT_EQ(FolderContents(dir_.Path()), expected);
}

// The package is grown to exactly 2 GiB, one byte more than a signed 32-bit number can hold, so
// this size must already be refused. The message has to name the file, and no archive may appear.
TEST_F(UmodWriterTest, FilesBeyondTwoGigabytesAreRefused) {
    // A sparse file: the size is claimed, hardly any disk is used.
    fs::resize_file(dir_ / "MySkins.utx", std::uintmax_t{0x80000000u});
    try {
        WriteUmod(project_, TUmodOptions{});
        FAIL() << "no error";
    } catch (const PelliscaError& error) {
        EXPECT_TRUE(Contains(error.what(), "larger than 2 GiB")) << error.what();
        EXPECT_TRUE(Contains(error.what(), "MySkins.utx")) << error.what();
    }
    EXPECT_FALSE(fs::exists(dir_ / "MySkins.umod"));
}

} // namespace
} // namespace pellisca
