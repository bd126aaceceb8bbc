/*
 * Checks ZipArchive from both sides: what it writes is read back through its own calls and also
 * through libzip directly, so a mistake shared by its writer and its reader still shows. Helpers
 * make sample data and archives in the style of other programs, and ErrorOf turns a thrown
 * PelliscaError into text to compare. Each test works in its own TempDir and shares no state with
 * the others. Damaged input comes from writing a good archive, changing or cutting its bytes and
 * saving them under another name.
 */
#include "platform/ZipArchive.h"

#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/CFile.h"
#include "platform/Error.h"
#include "platform/ZipDeflate.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <zip.h>

namespace pellisca {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    return Bytes(test::ReadText(file));
}

// The literal has 12 characters, so i % 12 stays off its closing zero byte and byte 12 is 'w'
// again. This short period lets deflate shrink the data to a small part of its size.
std::vector<std::uint8_t> Compressible(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<std::uint8_t>("wire bitmap "[i % 12]);
    }
    return data;
}

// A 4-bit wire bitmap's pixels: one grey nibble broken by scattered white lines.
std::vector<std::uint8_t> WireLike(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> data(size, 0x77);
    // The standard fixes the numbers mt19937 gives for a seed, so the pixels, and the compressed
    // sizes tested from them, do not change from run to run.
    std::mt19937 random(seed);
    // Steps are 1 to 300 bytes long. The xor gives either 0xF7, a white high nibble, or 0x77,
    // which is the background again, so about half of the steps change nothing.
    for (std::size_t i = 0; i < size; i += 1 + random() % 300) {
        data[i] = static_cast<std::uint8_t>(0xF7 ^ (random() & 0x80));
    }
    return data;
}

// The entry's bytes as they are in the archive, still compressed.
std::vector<std::uint8_t> RawEntry(const std::filesystem::path& archive, const char* name) {
    int code = 0;
    zip_t* z = zip_open(CPathText(archive).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded and
    // the caller gets an empty vector.
    EXPECT_NE(z, nullptr) << "error " << code;
    if (z == nullptr) {
        return {};
    }
    zip_stat_t st;
    // Sets comp_size to 0, so a failed lookup below leads to an empty buffer and not to one of
    // random size.
    zip_stat_init(&st);
    EXPECT_EQ(zip_stat(z, name, 0, &st), 0) << name;
    std::vector<std::uint8_t> raw(st.comp_size);
    // ZIP_FL_COMPRESSED turns inflating off: the bytes come as stored, and there are comp_size of
    // them, not size.
    zip_file_t* file = zip_fopen(z, name, ZIP_FL_COMPRESSED);
    EXPECT_NE(file, nullptr) << name;
    if (file != nullptr) {
        EXPECT_EQ(zip_fread(file, raw.data(), raw.size()), static_cast<zip_int64_t>(raw.size()));
        zip_fclose(file);
    }
    zip_discard(z);
    return raw;
}

// Numbers copied out of zip_stat_t, so they outlast the closed archive and can be compared before
// and after a rewrite.
struct StoredInfo {
    zip_uint16_t Method;
    zip_uint64_t CompressedSize;
    zip_uint32_t Crc;
};

// How an entry is stored, read with libzip directly.
StoredInfo Inspect(const std::filesystem::path& archive, const char* name) {
    int code = 0;
    zip_t* z = zip_open(CPathText(archive).c_str(), ZIP_RDONLY, &code);
    EXPECT_NE(z, nullptr);
    zip_stat_t st;
    zip_stat_init(&st);
    EXPECT_EQ(zip_stat(z, name, 0, &st), 0) << name;
    zip_discard(z);
    return {st.comp_method, st.comp_size, st.crc};
}

// An archive made by another program: the first entry stored, the rest deflated.
void WriteMixedArchive(const std::filesystem::path& archive, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* z = zip_open(CPathText(archive).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last argument 0 leaves the buffer with the caller: libzip does not copy or free it.
        // It reads the data when zip_close writes the archive, so entries must live until then.
        zip_source_t* s = zip_source_buffer(z, entries[i].Data.data(), entries[i].Data.size(), 0);
        const zip_int64_t index = zip_file_add(z, entries[i].Name.c_str(), s, 0);
        ASSERT_GE(index, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index),
                                 i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Counts what lies directly in the folder, subfolders included. Tests with one archive expect 1,
// so a leftover temporary file raises the count.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

// Gives the message of the first PelliscaError and skips the rest of the action. No error gives an
// empty string, in which a search for a file name fails, so a missing error fails the test too.
// Other exceptions pass through.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PelliscaError& e) {
        return e.what();
    }
    return "";
}

TEST(ZipArchive, WritesDeflatedEntriesWithoutFoldersAndReadsThemBack) {
    test::TempDir dir;
    const auto archive = dir / "Foo.plkez";
    const std::vector<ZipEntry> entries = {
        {"CustomModels/Foo.plke", Bytes("[Model]\r\nPrefix=Foo\r\n")},
        {"C:\\Models\\FooWire1.bmp", Compressible(50000)},
        {"empty.txt", {}},
    };
    ZipArchive::Write(archive, entries);

    // Folders are dropped at both kinds of slash, and the entries keep the order they were given
    // in.
    EXPECT_EQ(ZipArchive::List(archive),
              (std::vector<std::string>{"Foo.plke", "FooWire1.bmp", "empty.txt"}));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "Foo.plke"), entries[0].Data);
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "FooWire1.bmp"), entries[1].Data);
    // An empty entry gives an empty vector, which differs from the nullopt of a name the archive
    // lacks.
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "empty.txt"), std::vector<std::uint8_t>{});
    const StoredInfo wire = Inspect(archive, "FooWire1.bmp");
    EXPECT_EQ(wire.Method, ZIP_CM_DEFLATE);
    EXPECT_LT(wire.CompressedSize, 1000u);
    EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no temporary file is left behind";

    ZipArchive::Write(archive, {{"other.txt", Bytes("x")}}); // replaces the whole file
    EXPECT_EQ(ZipArchive::List(archive), std::vector<std::string>{"other.txt"});

    // Writing no entries must still leave an archive that List can open, since a missing file
    // would make it throw.
    ZipArchive::Write(archive, {});
    EXPECT_TRUE(ZipArchive::List(archive).empty());
}

TEST(ZipArchive, ThreadsGiveTheSameArchiveAsOneThread) {
    test::TempDir dir;
    const std::vector<ZipEntry> entries = {
        {"Foo.plke", Bytes("[Model]\r\nPrefix=Foo\r\n"), 9},
        {"FooWire1.bmp", WireLike(32768, 1), 9},
        {"FooWire2.bmp", WireLike(40000, 2), 9},
        {"FooWire3.bmp", WireLike(32768, 3), 6},
        {"FooWire4.bmp", WireLike(20000, 4), 1},
        {"FooWire5.bmp", WireLike(70000, 5), 9},
        {"stored.bmp", WireLike(30000, 6), 0},
        {"empty.txt", {}, 9},
        {"empty-stored.txt", {}, 0},
    };
    // Every archive gets this time, as differing time stamps would break the byte comparison. The
    // number is even because zip times count in steps of two seconds, and the exact value is
    // expected back further down.
    const std::time_t modified = 1700000000;
    const auto one = dir / "one.plkez";
    ZipArchive::Write(one, entries, {1, modified});
    // Whole files are compared, so the order of entries, the headers and the compressed bytes may
    // not depend on which thread finishes first.
    for (unsigned threads : {2u, 3u, 8u, 0u}) {
        const auto many = dir / ("many" + std::to_string(threads) + ".plkez");
        ZipArchive::Write(many, entries, {threads, modified});
        EXPECT_EQ(FileBytes(many), FileBytes(one)) << threads << " threads";
    }

    for (const ZipEntry& entry : entries) {
        EXPECT_EQ(ZipArchive::ReadEntry(one, entry.Name), entry.Data) << entry.Name;
        const StoredInfo stored = Inspect(one, entry.Name.c_str());
        // The level alone decides the method: "empty.txt" at level 9 counts as deflated although
        // it has no bytes, while "empty-stored.txt" at level 0 is stored.
        EXPECT_EQ(stored.Method, entry.Level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << entry.Name;
        // What was compressed before is what the archive holds: not redone by libzip.
        const ZipCompressed expected = ZipCompress(entry.Data, entry.Level);
        EXPECT_EQ(RawEntry(one, entry.Name.c_str()), entry.Level == 0 ? entry.Data : expected.Bytes)
            << entry.Name;
    }
    EXPECT_LT(Inspect(one, "FooWire1.bmp").CompressedSize, 32768u / 4);
    // If both levels gave the same bytes, the comparisons in the loop could not show that an
    // entry's own level reaches the compressor.
    EXPECT_NE(ZipCompress(entries[4].Data, 1).Bytes, ZipCompress(entries[4].Data, 9).Bytes);

    int code = 0;
    zip_t* z = zip_open(CPathText(one).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    ASSERT_NE(z, nullptr) << "error " << code;
    zip_stat_t st;
    zip_stat_init(&st);
    ASSERT_EQ(zip_stat(z, "FooWire1.bmp", 0, &st), 0);
    EXPECT_EQ(st.mtime, modified);
    zip_discard(z);

    // A second opinion from another zip program. Where unzip is not installed, or the shell lacks
    // this syntax, the check is left out.
    if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("unzip -tqq '" + one.string() + "' >/dev/null 2>&1").c_str()), 0);
    }
}

TEST(ZipArchive, ReplaceEntryStoresAtLevelZeroAndDeflatesOtherwise) {
    test::TempDir dir;
    const auto archive = dir / "Foo.plkez";
    ZipArchive::Write(archive, {{"Foo.plke", Bytes("a")}, {"FooWire1.bmp", WireLike(5000, 7)}});
    const auto wire = WireLike(9000, 8);
    // Each round starts from the archive the last one left, so the entry also goes from stored to
    // deflated and from one level to another.
    for (int level : {0, 1, 9}) {
        ZipArchive::ReplaceEntry(archive, {"FooWire1.bmp", wire, level});
        EXPECT_EQ(ZipArchive::ReadEntry(archive, "FooWire1.bmp"), wire) << level;
        EXPECT_EQ(Inspect(archive, "FooWire1.bmp").Method,
                  level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE)
            << level;
        EXPECT_EQ(RawEntry(archive, "FooWire1.bmp"),
                  level == 0 ? wire : ZipCompress(wire, level).Bytes)
            << level;
    }
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "Foo.plke"), Bytes("a"));
}

TEST(ZipArchive, LooksUpExactNameFirstThenWithoutCase) {
    test::TempDir dir;
    const auto archive = dir / "a.zip";
    // Two names that differ only in case can stand side by side, so the lookup has to prefer the
    // exact one.
    ZipArchive::Write(archive,
                      {{"FooWire2.BMP", Bytes("upper")}, {"foowire2.bmp", Bytes("lower")}});
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "foowire2.bmp"), Bytes("lower"));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "FooWire2.BMP"), Bytes("upper"));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "FOOWIRE2.bmp"), Bytes("upper")); // first match
    // A missing name is an ordinary answer and not an error.
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "FooWire3.bmp"), std::nullopt);
}

TEST(ZipArchive, RefusesEntriesAboveTheSizeCap) {
    test::TempDir dir;
    const auto archive = dir / "a.zip";
    ZipArchive::Write(archive, {{"big.bmp", Compressible(5000)}});
    // The cap is inclusive: 5000 bytes are refused at 4999 and read at 5000.
    EXPECT_NE(ErrorOf([&] {
                  ZipArchive::ReadEntry(archive, "big.bmp", 4999);
              }).find("larger than 4999 bytes"),
              std::string::npos);
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "big.bmp", 5000)->size(), 5000u);
}

// A deflated entry that states 1000 bytes and inflates to 200000: the cap
// holds on the bytes read, not on the stated size.
TEST(ZipArchive, TheCapHoldsOnTheBytesReadWhenTheStatedSizeLies) {
    test::TempDir dir;
    const auto good = dir / "good.zip";
    ZipArchive::Write(good, {{"a.bmp", Compressible(200000)}});
    auto bytes = FileBytes(good);
    std::size_t central = 0;
    // Finds the signature that starts a central directory header; the last match is kept. A result
    // of 0 means none was found, because the file starts with a local header.
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 1 && bytes[i + 3] == 2) {
            central = i;
        }
    }
    ASSERT_GT(central, 0u);
    // The uncompressed size lies 22 bytes into a local header and 24 bytes into a central one.
    // Both are changed so that they agree. The value is little-endian: 1000 is 0x03E8, so the
    // bytes are E8 03 00 00.
    for (std::size_t at : {std::size_t{22}, central + 24}) {
        bytes[at] = 1000 & 0xFF;
        bytes[at + 1] = 1000 >> 8;
        bytes[at + 2] = 0;
        bytes[at + 3] = 0;
    }
    const auto archive = dir.Write("lie.zip", bytes);
    // The cap of 65536 lies between the stated 1000 and the real 200000, so a check of the stated
    // size alone would let the entry through.
    EXPECT_EQ(ErrorOf([&] { ZipArchive::ReadEntry(archive, "a.bmp", 65536); }),
              "Cannot read entry \"a.bmp\" of archive \"" + archive.string() +
                  "\": it is larger than 65536 bytes");
}

TEST(ZipArchive, LyingSizesAreRefusedWithoutHugeAllocations) {
    test::TempDir dir;
    const auto good = dir / "good.zip";
    // The first entry of such an archive is stored, so its compressed size of 300 stays in the
    // headers and contradicts each lie.
    WriteMixedArchive(good, {{"a.bmp", Compressible(300)}});
    const auto original = FileBytes(good);
    // The stored entry's uncompressed size in the local and the central header.
    std::size_t central = 0;
    for (std::size_t i = 0; i + 4 <= original.size(); ++i) {
        if (original[i] == 'P' && original[i + 1] == 'K' && original[i + 2] == 1 &&
            original[i + 3] == 2) {
            central = i;
        }
    }
    ASSERT_GT(central, 0u);
    // Two sizes far above the real 300 bytes and two below it. Zero is included because it could
    // pass for an empty entry.
    for (std::uint32_t lie : {0xFFFFFFF0u, 100u << 20, 10u, 0u}) {
        auto bytes = original;
        for (std::size_t at : {std::size_t{22}, central + 24}) {
            for (std::size_t k = 0; k < 4; ++k) {
                // Lowest byte first: 0xFFFFFFF0 becomes F0 FF FF FF.
                bytes[at + k] = static_cast<std::uint8_t>(lie >> (8 * k));
            }
        }
        const auto archive = dir.Write("lie.zip", bytes);
        const std::string error = ErrorOf([&] { ZipArchive::ReadEntry(archive, "a.bmp"); });
        EXPECT_NE(error.find("lie.zip"), std::string::npos) << "size " << lie << ": " << error;
    }
}

TEST(ZipArchive, BrokenArchivesGiveClearErrorsNamingTheFile) {
    test::TempDir dir;
    const auto good = dir / "good.zip";
    ZipArchive::Write(good, {{"a.plke", Compressible(2000)}, {"b.bmp", Compressible(3000)}});
    const auto bytes = FileBytes(good);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> broken = {
        {"empty file", {}},
        {"not a zip", Bytes("[Model]\r\nPrefix=Foo\r\n")},
        {"bmp", Bytes("BM\x36\0\0\0")},
    };
    // The cuts fall inside the first local header, in the middle, before the 22-byte end record,
    // and on its last byte.
    for (std::size_t cut :
         {std::size_t{10}, bytes.size() / 2, bytes.size() - 30, bytes.size() - 1}) {
        broken.push_back({"cut at " + std::to_string(cut),
                          {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)}});
    }
    for (const auto& [what, content] : broken) {
        const auto file = dir.Write("broken.plkez", content);
        // The damage may show on opening or on reading, so the three calls run in turn and the
        // first error is taken.
        const std::string error = ErrorOf([&] {
            ZipArchive::List(file);
            ZipArchive::ReadEntry(file, "a.plke");
            ZipArchive::ReadEntry(file, "b.bmp");
        });
        EXPECT_NE(error.find("broken.plkez"), std::string::npos) << what << ": '" << error << "'";
        // A failed replacement may not touch the file, even one that was already broken.
        const auto before = FileBytes(file);
        EXPECT_THROW(ZipArchive::ReplaceEntry(file, {"a.plke", Bytes("x")}), PelliscaError) << what;
        EXPECT_EQ(FileBytes(file), before) << what;
    }

    // Damaged compressed data: the archive opens, the entry does not read.
    auto damaged = bytes;
    // Flipping all the bits makes sure that both bytes differ from what they were.
    damaged[60] = static_cast<std::uint8_t>(damaged[60] ^ 0xFF);
    damaged[61] = static_cast<std::uint8_t>(damaged[61] ^ 0xFF);
    const auto file = dir.Write("damaged.zip", damaged);
    EXPECT_NE(ErrorOf([&] { ZipArchive::ReadEntry(file, "a.plke"); }).find("damaged.zip"),
              std::string::npos);

    EXPECT_NE(ErrorOf([&] { ZipArchive::List(dir / "missing.zip"); }).find("missing.zip"),
              std::string::npos);
    EXPECT_EQ(ErrorOf([&] { ZipArchive::ReadEntry(dir.Path(), "a"); }),
              "Cannot open archive \"" + dir.Path().string() + "\": it is not a file");
}

TEST(ZipArchive, ReplaceEntryKeepsTheOtherEntriesAsStored) {
    test::TempDir dir;
    const auto archive = dir / "Foo.plkez";
    WriteMixedArchive(archive, {{"FooWire1.bmp", Compressible(4000)},
                                {"Foo.plke", Bytes("[Model]\r\nScaleX=1\r\n")},
                                {"FooWire2.bmp", Compressible(7000)}});
    const StoredInfo wire1 = Inspect(archive, "FooWire1.bmp");
    const StoredInfo wire2 = Inspect(archive, "FooWire2.bmp");
    // The later check for a stored entry proves something only if the entry was stored to begin
    // with.
    ASSERT_EQ(wire1.Method, ZIP_CM_STORE);

    // The folder is dropped and the rest matches "Foo.plke" without case. The new entry takes the
    // old one's place in the order but brings its own spelling.
    ZipArchive::ReplaceEntry(archive, {"temp/foo.PLKE", Bytes("[Model]\r\nScaleX=2\r\n")});
    EXPECT_EQ(ZipArchive::List(archive),
              (std::vector<std::string>{"FooWire1.bmp", "foo.PLKE", "FooWire2.bmp"}));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "Foo.plke"), Bytes("[Model]\r\nScaleX=2\r\n"));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "FooWire1.bmp"), Compressible(4000));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "FooWire2.bmp"), Compressible(7000));
    const StoredInfo after1 = Inspect(archive, "FooWire1.bmp");
    const StoredInfo after2 = Inspect(archive, "FooWire2.bmp");
    EXPECT_EQ(after1.Method, ZIP_CM_STORE) << "copied as stored, not recompressed";
    EXPECT_EQ(after2.CompressedSize, wire2.CompressedSize);
    EXPECT_EQ(after2.Crc, wire2.Crc);
    EXPECT_EQ(Inspect(archive, "foo.PLKE").Method, ZIP_CM_DEFLATE);

    // A name that matches nothing is added at the end.
    ZipArchive::ReplaceEntry(archive, {"FooWire3.bmp", Bytes("new")});
    EXPECT_EQ(ZipArchive::List(archive).back(), "FooWire3.bmp");
    EXPECT_EQ(ZipArchive::List(archive).size(), 4u);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    EXPECT_EQ(ErrorOf([&] {
                  ZipArchive::ReplaceEntry(dir / "missing.plkez", {"a", {}});
              }),
              "Cannot open archive \"" + (dir / "missing.plkez").string() + "\": file not found");
    // Replacing needs an existing archive and does not create one.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.plkez"));
}

TEST(ZipArchive, RewritingKeepsPermissionsAndFollowsLinks) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::FileModes);
#endif
    test::TempDir dir;
    const auto archive = dir / "Foo.plkez";
    ZipArchive::Write(archive, {{"Foo.plke", Bytes("a")}});
    // Owner-only access differs from the usual mode of a new file, so a rewrite that drops the old
    // mode is noticed.
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(archive, mode);
    ZipArchive::ReplaceEntry(archive, {"Foo.plke", Bytes("b")});
    EXPECT_EQ(std::filesystem::status(archive).permissions(), mode);
    ZipArchive::Write(archive, {{"Foo.plke", Bytes("c")}});
    EXPECT_EQ(std::filesystem::status(archive).permissions(), mode);

    const auto link = dir / "link.plkez";
    std::filesystem::create_symlink(archive, link);
    // The rewrite must reach the file behind the link. Putting a new file in the link's place
    // would leave the old content in the archive.
    ZipArchive::ReplaceEntry(link, {"Foo.plke", Bytes("d")});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "Foo.plke"), Bytes("d"));
}

TEST(ZipArchive, FailedWriteLeavesThePreviousArchive) {
    test::TempDir dir;
    const auto archive = dir / "a.zip";
    ZipArchive::Write(archive, {{"a.txt", Bytes("old")}});
    const auto before = FileBytes(archive);
    // The name "folder/" has nothing left once the folder is dropped. It comes second, so a valid
    // entry ahead of it must not reach the old archive either.
    EXPECT_THROW(ZipArchive::Write(archive, {{"b.txt", Bytes("new")}, {"folder/", {}}}),
                 PelliscaError);
    EXPECT_EQ(FileBytes(archive), before);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
    EXPECT_THROW(ZipArchive::Write(dir / "no" / "such" / "folder.zip", {{"a", {}}}), PelliscaError);
}

} // namespace
} // namespace pellisca
