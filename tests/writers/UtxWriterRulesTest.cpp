// Rules of the package writer: flags, per-section properties, name reuse,
// reference sizes, what changes between compiles and refused input.

#include "UtxTestPackage.h"
#include "fixtures/PixelHelpers.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Strings.h"
#include "writers/UtxWriter.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <string>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <vector>

namespace pellisca {
namespace {

using test::FixedRandom;
using test::TestPalette;
using Bytes = std::vector<std::uint8_t>;

// The raw bytes and the parsed tables of one file, kept together because the walker finds a
// texture through its export row and reads it from the bytes.
struct TPackageOnDisk {
    Bytes File;
    std::unique_ptr<TUTPackage> Package;
};

// Each call writes to the same path and replaces the previous package. File is a copy of its own,
// so an earlier result can still be compared after the next write.
TPackageOnDisk WriteAndRead(TUtxWriter& writer, const test::TempDir& dir,
                            const TUtxPackageOptions& options = {}) {
    const auto path = dir / "Skins.utx";
    test::WriteUtxFile(writer, path, options);
    return {ReadFileBytes(path), std::make_unique<TUTPackage>(path)};
}

// Two skins, two textures each, one palette per skin, the given mip count.
// handOver: the mips are handed to the writer rather than copied.
void FillTwoSkins(TUtxWriter& writer, int mipCount, bool lodSetWorld = false,
                  bool handOver = false) {
    // Each skin adds a group, a palette and two textures, so the exports are numbered 1 to 4 and 5
    // to 8 and the palettes get the references 2 and 6. Other tests rely on this order.
    for (int skin = 0; skin < 2; ++skin) {
        const std::string code = skin == 0 ? "red" : "blu";
        const auto group = writer.AddGroup(code);
        std::int32_t palette = 0;
        for (int t = 0; t < 2; ++t) {
            // The seed runs from 0 to 3, so the four textures get different patterns.
            const Bitmap image = test::Pattern24(64, 32, static_cast<unsigned>(skin * 2 + t));
            TMipMaps mips = BuildMipMaps(image, mipCount, TestPalette());
            // The palette is added before the first texture of its skin, because the texture input
            // needs its reference; the second texture uses the same one.
            if (t == 0) {
                palette = writer.AddPalette(group, "Palette_" + code, mips.Entries);
            }
            const TUtxTextureInput input{palette, mips.Mips, MipZeroColor(image, TestPalette()),
                                         lodSetWorld};
            if (handOver) {
                // The input is built from these mips before they are moved. Nothing reads mips
                // afterwards, and the next pass builds a new set.
                writer.AddTexture(group, code + std::to_string(t), input, std::move(mips.Mips));
            } else {
                writer.AddTexture(group, code + std::to_string(t), input);
            }
        }
    }
}

// Walks the textures in export order, so results can be matched to the order in which they were
// added.
std::vector<test::TWalkedTexture> Textures(const TPackageOnDisk& disk) {
    std::vector<test::TWalkedTexture> out;
    for (const auto& row : disk.Package->Exports()) {
        if (row.GetClassName() == "Texture") {
            out.push_back(test::WalkTexture(*disk.Package, disk.File, row));
        }
    }
    return out;
}

// Bit 0x1 is set unless downloading is disallowed, and 0x2 is set for client optional packages.
// The two are independent: disallowed and optional together give 0x2.
TEST(UtxWriterRulesTest, PackageFlagsFromTheProjectOptions) {
    struct Case {
        bool NotAllowDownload, ClientOptional;
        std::uint32_t Flags;
    };
    const Case cases[] = {
        {false, false, 0x1u}, {false, true, 0x3u}, {true, false, 0x0u}, {true, true, 0x2u}};
    test::TempDir dir;
    for (const auto& c : cases) {
        TUtxWriter writer("Skins", FixedRandom(1, 1, 2));
        FillTwoSkins(writer, 1);
        const auto disk = WriteAndRead(writer, dir, {c.NotAllowDownload, c.ClientOptional});
        EXPECT_EQ(disk.Package->GetPackageFlags(), c.Flags)
            << c.NotAllowDownload << " " << c.ClientOptional;
    }
}

TEST(UtxWriterRulesTest, OneMipMapKeepsEveryProperty) {
    test::TempDir dir;
    TUtxWriter writer("Skins", FixedRandom(1, 5, 6));
    FillTwoSkins(writer, 1);
    const auto disk = WriteAndRead(writer, dir);
    const auto textures = Textures(disk);
    ASSERT_EQ(textures.size(), 4u);
    for (const auto& texture : textures) {
        ASSERT_EQ(texture.Mips.size(), 1u);
        EXPECT_EQ(texture.Mips[0].USize, 64);
        EXPECT_EQ(texture.Mips[0].VSize, 32);
        EXPECT_EQ(texture.Properties.size(), 12u);
        ASSERT_NE(texture.Find("USize"), nullptr);
        EXPECT_EQ(test::Int32At(texture.Find("USize")->Value, 0), 64);
        // The bits are the base-2 logarithms of the sizes: 64 is 1 << 6 and 32 is 1 << 5.
        EXPECT_EQ(texture.Find("UBits")->Value, Bytes{6});
        EXPECT_EQ(texture.Find("VBits")->Value, Bytes{5});
    }
}

TEST(UtxWriterRulesTest, LodSetIsLeftOutForWorldSections) {
    test::TempDir dir;
    for (const bool world : {false, true}) {
        TUtxWriter writer("Skins", FixedRandom(1, 5, 6));
        FillTwoSkins(writer, 6, world);
        const auto disk = WriteAndRead(writer, dir);
        for (const auto& texture : Textures(disk)) {
            EXPECT_EQ(texture.Mips.size(), 6u);
            if (world) {
                EXPECT_EQ(texture.Find("LODSet"), nullptr);
                EXPECT_EQ(texture.Properties.front().Name, "Palette");
            } else {
                ASSERT_NE(texture.Find("LODSet"), nullptr);
                EXPECT_EQ(texture.Find("LODSet")->Info, 0x01);
                EXPECT_EQ(texture.Find("LODSet")->Value, Bytes{2});
            }
        }
        // For world sections the name must be missing from the name table too, not just from the
        // tags: a name is added on use, so an unused one must not be touched.
        EXPECT_EQ(disk.Package->FindObject(kTableNames, 0, 0, "LODSet") >= 0, !world);
    }
}

TEST(UtxWriterRulesTest, EveryTextureRefersToItsPaletteAndCarriesTheSameInternalTime) {
    test::TempDir dir;
    TUtxWriter writer("Skins", FixedRandom(1, 1000, 2000));
    FillTwoSkins(writer, 3);
    const auto disk = WriteAndRead(writer, dir);
    const auto& exports = disk.Package->Exports();
    // References to exports count from 1, so reference 2 is export row 1; this is why GetExport
    // below takes one less.
    const std::int32_t expectedPalettes[] = {2, 2, 6, 6};
    int t = 0;
    for (const auto& row : exports) {
        if (row.GetClassName() != "Texture") {
            continue;
        }
        const auto texture = test::WalkTexture(*disk.Package, disk.File, row);
        const auto* palette = texture.Find("Palette");
        ASSERT_NE(palette, nullptr);
        // Type 5 with a one-byte value, as references up to 63 fit in one byte.
        EXPECT_EQ(palette->Info, 0x05);
        std::size_t at = 0;
        EXPECT_EQ(ReadIndexAt(palette->Value, at), expectedPalettes[t]);
        EXPECT_EQ(disk.Package->GetExport(expectedPalettes[t] - 1)->GetClassName(), "Palette");
        EXPECT_EQ(test::Int32At(texture.Find("InternalTime", 0)->Value, 0), 1000);
        EXPECT_EQ(test::Int32At(texture.Find("InternalTime", 1)->Value, 0), 2000);
        ++t;
    }
    // Shows that all four textures were reached, since the checks above run only for rows of that
    // class.
    EXPECT_EQ(t, 4);
}

// The two groups remain separate exports with different references. Only the name entry is shared,
// so both rows hold the same name index.
TEST(UtxWriterRulesTest, SkinCodesDifferingInCaseShareOneName) {
    test::TempDir dir;
    TUtxWriter writer("Skins", FixedRandom(1, 1, 2));
    const auto first = writer.AddGroup("red");
    const auto second = writer.AddGroup("RED");
    EXPECT_NE(first, second);
    const auto disk = WriteAndRead(writer, dir);
    ASSERT_EQ(disk.Package->ExportCount(), 2);
    EXPECT_EQ(disk.Package->GetExport(0)->ObjectNameIndex,
              disk.Package->GetExport(1)->ObjectNameIndex);
    int count = 0;
    for (const auto& name : disk.Package->Names()) {
        count += SameText(name.Text, "red") ? 1 : 0;
    }
    EXPECT_EQ(count, 1);
}

TEST(UtxWriterRulesTest, APaletteBeyondExport63TakesATwoByteReference) {
    test::TempDir dir;
    TUtxWriter writer("Skins", FixedRandom(1, 1, 2));
    std::int32_t group = 0;
    // The groups take references 1 to 63, which makes the palette 64, the first reference that
    // needs two bytes.
    for (int i = 0; i < 63; ++i) {
        group = writer.AddGroup("g" + std::to_string(i));
    }
    const Bitmap image = test::Pattern24(8, 8);
    const TMipMaps mips = BuildMipMaps(image, 4, TestPalette());
    const auto palette = writer.AddPalette(group, "Palette1", mips.Entries);
    ASSERT_EQ(palette, 64);
    writer.AddTexture(group, "tex", {palette, mips.Mips, MipZeroColor(image, TestPalette())});
    const auto disk = WriteAndRead(writer, dir);
    const auto textures = Textures(disk);
    ASSERT_EQ(textures.size(), 1u);
    const auto* property = textures[0].Find("Palette");
    ASSERT_NE(property, nullptr);
    // Type 5 with size code 0x10 for two bytes. The value 0x40 0x01 is 64: no low bits,
    // continuation, then 1 << 6.
    EXPECT_EQ(property->Info, 0x15);
    EXPECT_EQ(property->Value, (Bytes{0x40, 0x01}));
    // The texture is reference 65, and its group is the last one added, i = 62.
    EXPECT_EQ(disk.Package->GetObjectPath(-1, 65), "g62.tex");
}

// The internal times have a fixed width of four bytes, so even very different values leave the
// file size and the positions behind them unchanged.
TEST(UtxWriterRulesTest, TwoCompilesDifferOnlyInTheGuidAndTheInternalTimes) {
    test::TempDir dir;
    TUtxWriter first("Skins", FixedRandom(0x11, 100, 200));
    TUtxWriter second("Skins", FixedRandom(0x77, 0x12345678, 0x7FFFFFFE));
    FillTwoSkins(first, 6);
    FillTwoSkins(second, 6);
    const auto a = WriteAndRead(first, dir);
    const auto b = WriteAndRead(second, dir);
    ASSERT_EQ(a.File.size(), b.File.size());

    std::set<std::size_t> allowed;
    // The 16 bytes of the GUID in the package header.
    for (std::size_t i = 36; i < 52; ++i) {
        allowed.insert(i);
    }
    // The positions are taken from the first file alone. If the second were laid out differently,
    // its shifted bytes would differ outside the allowed places.
    for (const auto& texture : Textures(a)) {
        for (const int index : {0, 1}) {
            const auto* time = texture.Find("InternalTime", index);
            ASSERT_NE(time, nullptr);
            for (std::size_t i = 0; i < 4; ++i) {
                allowed.insert(time->ValueStart + i);
            }
        }
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.File.size(); ++i) {
        if (a.File[i] != b.File[i]) {
            ++differing;
            EXPECT_TRUE(allowed.count(i)) << "byte " << i << " differs";
        }
    }
    // The GUIDs differ in all 16 bytes, so a larger count proves that the internal times reached
    // the file as well.
    EXPECT_GT(differing, 16u);
}

// Building must leave nothing in the writer that alters the next result, as other tests build from
// a writer that has already written its file.
TEST(UtxWriterRulesTest, BuildingTheFileTwiceGivesTheSameBytes) {
    TUtxWriter writer("Skins", FixedRandom(3, 4, 5));
    FillTwoSkins(writer, 5);
    EXPECT_EQ(writer.BuildFile({}), writer.BuildFile({}));
}

// Without a source argument the writer draws from the system. The GUID and times can be read
// before anything is added. Zero is a valid time, while 0x7FFFFFFF itself is excluded.
TEST(UtxWriterRulesTest, TheSystemSourceDrawsFreshValuesInRange) {
    const TUtxWriter first("Skins");
    const TUtxWriter second("Skins");
    EXPECT_NE(first.Guid(), second.Guid());
    for (const auto* writer : {&first, &second}) {
        for (const std::int32_t time : writer->InternalTime()) {
            EXPECT_GE(time, 0);
            EXPECT_LT(time, 0x7FFFFFFF);
        }
    }
}

// Imports are negative references counted from -1, and 0 means the name is no import. "palette"
// matches despite its case, and "Skins" gives 0 although it names the package itself.
TEST(UtxWriterRulesTest, ImportRefFindsTheFixedImportsByObjectName) {
    TUtxWriter writer("Skins", FixedRandom(1, 1, 2));
    const std::pair<const char*, std::int32_t> cases[] = {
        {"Core", -1},    {"Engine", -2}, {"Package", -3}, {"Texture", -4},
        {"palette", -5}, {"Skins", 0},   {"Botpack", 0}};
    for (const auto& [name, ref] : cases) {
        EXPECT_EQ(writer.ImportRef(name), ref) << name;
    }
    // Looking a name up adds it, as every use of a name does.
    EXPECT_EQ(writer.Names().Find("Botpack"), 8);
}

TEST(UtxWriterRulesTest, AnEmptyPackageNameIsRefused) {
    EXPECT_THROW(TUtxWriter("", FixedRandom(1, 1, 2)), PelliscaError);
}

// The name has 265 characters. The constructor and AddGroup both refuse it, and the constructor's
// message must contain the whole name so that a user can find it.
TEST(UtxWriterRulesTest, AnOverLongPackageOrTextureNameIsRefusedByName) {
    const std::string longName = "Skins" + std::string(260, 'x');
    try {
        TUtxWriter writer(longName, FixedRandom(1, 1, 2));
        FAIL() << "an over-long package name was accepted";
    } catch (const PelliscaError& error) {
        EXPECT_NE(std::string(error.what()).find(longName), std::string::npos);
    }
    TUtxWriter writer("Skins", FixedRandom(1, 1, 2));
    EXPECT_THROW(writer.AddGroup(longName), PelliscaError);
    // The refused group must not leave a half-made export behind.
    EXPECT_TRUE(writer.Exports().empty());
}

TEST(UtxWriterRulesTest, BadReferencesAndMipsAreRefusedWithoutAddingAnExport) {
    TUtxWriter writer("Skins", FixedRandom(1, 1, 2));
    const Bitmap image = test::Pattern24(8, 8);
    const TMipMaps mips = BuildMipMaps(image, 2, TestPalette());
    const auto group = writer.AddGroup("red");
    const auto palette = writer.AddPalette(group, "Palette1", mips.Entries);
    const std::vector<Bitmap> trueColour = {image};
    const std::vector<Bitmap> none;
    // The valid references here are 1 for the group and 2 for the palette. Each case spoils one
    // argument, so a refusal can only come from that one.
    struct Case {
        const char* What;
        std::int32_t Group, Palette;
        std::span<const Bitmap> Mips;
    };
    const Case cases[] = {{"no palette", group, 0, mips.Mips},
                          {"palette beyond the table", group, 9, mips.Mips},
                          {"import as group", -3, palette, mips.Mips},
                          {"24-bit mip", group, palette, trueColour},
                          {"no mips", group, palette, none}};
    for (const auto& c : cases) {
        EXPECT_THROW(writer.AddTexture(c.Group, "tex", {c.Palette, c.Mips, {}}), PelliscaError)
            << c.What;
        // The cases share one writer, so an export left behind by a refused call would show here
        // as a third entry.
        EXPECT_EQ(writer.Exports().size(), 2u) << c.What;
    }
    EXPECT_THROW(writer.AddPalette(7, "Palette2", mips.Entries), PelliscaError);
}

TEST(UtxWriterRulesTest, WritingReplacesTheWholeFileAndFailsClearlyForAMissingFolder) {
    test::TempDir dir;
    const auto path = dir / "Skins.utx";
    TUtxWriter big("Skins", FixedRandom(1, 1, 2));
    FillTwoSkins(big, 6);
    test::WriteUtxFile(big, path);
    // Written piece by piece or built in one buffer, again, with the mips
    // copied or handed over: the same bytes, mip end offsets included.
    EXPECT_EQ(ReadFileBytes(path), big.BuildFile({}));
    TUtxWriter handedOver("Skins", FixedRandom(1, 1, 2));
    FillTwoSkins(handedOver, 6, false, true);
    EXPECT_EQ(handedOver.BuildFile({}), big.BuildFile({}));
    test::WriteUtxFile(handedOver, path);
    EXPECT_EQ(ReadFileBytes(path), big.BuildFile({}));
    // The small package is shorter than the one it replaces, so any bytes left over from the old
    // file would make the comparison fail.
    TUtxWriter small("Skins", FixedRandom(1, 1, 2));
    small.AddGroup("red");
    test::WriteUtxFile(small, path);
    EXPECT_EQ(ReadFileBytes(path), small.BuildFile({}));

    const auto missing = dir / "no such folder" / "Skins.utx";
    try {
        test::WriteUtxFile(small, missing);
        FAIL() << "writing into a missing folder succeeded";
    } catch (const PelliscaError& error) {
        EXPECT_NE(std::string(error.what()).find("Skins.utx"), std::string::npos) << error.what();
    }
    // The failed write to the other folder must not have touched the package already on disk.
    EXPECT_EQ(ReadFileBytes(path), small.BuildFile({}));
}

// A write cut short (here by a file size limit, as on a full disk) leaves the
// previous package as it was.
TEST(UtxWriterRulesTest, AFailedWriteLeavesThePreviousPackageIntact) {
#ifdef _WIN32
    GTEST_SKIP() << test::LinuxOnly(test::LinuxOnlyFeature::FileSizeLimit);
#else
    test::TempDir dir;
    const auto path = dir / "Skins.utx";
    TUtxWriter small("Skins", FixedRandom(1, 1, 2));
    small.AddGroup("red");
    test::WriteUtxFile(small, path);
    const Bytes before = ReadFileBytes(path);

    TUtxWriter big("Skins", FixedRandom(1, 1, 2));
    FillTwoSkins(big, 6);
    // The limit applies to the whole process, so the old values are kept and put back after the
    // write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // returns an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, because an ordinary process may raise that again up to the
    // hard one. The four 64 x 32 top mips alone take 8192 bytes, twice this limit.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool failed = false;
    try {
        test::WriteUtxFile(big, path);
    } catch (const PelliscaError&) {
        failed = true;
    }
    // Restored before the checks, so that neither their output nor later tests run under the
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadFileBytes(path), before);
    // One entry means that just the old package is there and no partly written file was left
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
#endif
}

} // namespace
} // namespace pellisca
