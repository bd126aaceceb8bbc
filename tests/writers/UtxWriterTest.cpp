// Packages written by the writer, read back with the package reader.

#include "writers/UtxWriter.h"

#include "UtxTestPackage.h"
#include "fixtures/PixelHelpers.h"
#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca {
namespace {

using test::FixedRandom;
using test::Int32At;
using test::TestPalette;
using Bytes = std::vector<std::uint8_t>;

// Compiles one small package through the writer and checks the result in two ways: through the
// fields that the package reader parses, and through the raw bytes of the file. The fixture
// rebuilds the package for every test and keeps the mipmaps and colour it passed in, so tests can
// compare output with input. Fixed random values and a generated image make exact byte comparisons
// possible. The helpers here assemble expected byte runs and cut one export's body out of the
// file. Several tests rely on the name indices that the name table test pins down.
Bytes LittleEndian(std::int32_t value) {
    // Shifting the unsigned form keeps negative values free of sign extension; 256 becomes 00 01
    // 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
            static_cast<std::uint8_t>((bits >> 16) & 0xFF), static_cast<std::uint8_t>(bits >> 24)};
}

// Braced lists pick this overload, because converting them to Bytes would need a user-defined
// conversion.
void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes);
}
void Append(Bytes& out, const Bytes& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// SerialOffset counts from the start of the file, so it indexes the bytes directly. Nothing is
// bounds-checked: the row must lie inside the file.
Bytes BodyOf(const Bytes& file, const TUTExportTableObjectData& row) {
    return {file.begin() + row.SerialOffset, file.begin() + row.SerialOffset + row.SerialSize};
}

// One skin "abcd" with one 256 x 256 texture, the smallest complete compile.
class UtxRoundTripTest : public ::testing::Test {
protected:
    // Order matters: the texture needs the palette's handle, and both need the group's. The order
    // of the Add calls is also the export order the tests expect: group, palette, texture. The
    // arguments of FixedRandom resurface as GUID bytes counting up from 0x10 and as the two
    // InternalTime values.
    void SetUp() override {
        TUtxWriter writer("MySkins", FixedRandom(0x10, 123456, 0x7FFFFFFE));
        const Bitmap image = test::Pattern24(256, 256, 7);
        mips = BuildMipMaps(image, 9, TestPalette());
        mipZero = MipZeroColor(image, TestPalette());
        const auto group = writer.AddGroup("abcd");
        const auto palette = writer.AddPalette(group, "Palette1", mips.Entries);
        writer.AddTexture(group, "abcdT1", {palette, mips.Mips, mipZero, false});
        path = dir / "MySkins.utx";
        test::WriteUtxFile(writer, path);
        file = ReadFileBytes(path);
        package = std::make_unique<TUTPackage>(path);
    }

    // Declared first, so it is destroyed last, after the package that was opened from a file
    // inside it.
    test::TempDir dir;
    std::filesystem::path path;
    TMipMaps mips;
    TUtxColor mipZero;
    Bytes file;
    std::unique_ptr<TUTPackage> package;
};

TEST_F(UtxRoundTripTest, HeaderFields) {
    // The tag does not fit a positive 32-bit integer, so it is compared in its signed form.
    EXPECT_EQ(Int32At(file, 0), static_cast<std::int32_t>(0x9E2A83C1u));
    EXPECT_EQ(package->GetVersion(), 69);
    EXPECT_EQ(package->GetLicensee(), 0);
    EXPECT_EQ(package->GetPackageFlags(), 0x1u);
    EXPECT_EQ(Int32At(file, 16), 64); // name table offset
    // Must stop the test on failure, since the loop dereferences the optional.
    ASSERT_TRUE(package->GetGuid().has_value());
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ((*package->GetGuid())[i], 0x10 + i);
    }
    // One generation after the GUID: the export and name counts.
    EXPECT_EQ(Int32At(file, 52), 1);
    EXPECT_EQ(Int32At(file, 56), 3);
    EXPECT_EQ(Int32At(file, 60), package->NameCount());
}

TEST_F(UtxRoundTripTest, NameTableInOrderOfFirstUseWithDefaultFlags) {
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {"MySkins", 0x00070010u},     {"Color", 0x04070410u},    {"Core", 0x04070010u},
        {"Package", 0x04070410u},     {"Engine", 0x04070010u},   {"Class", 0x04070410u},
        {"Texture", 0x04070010u},     {"Palette", 0x00070010u},  {"abcd", 0x00070010u},
        {"None", 0x04070410u},        {"Palette1", 0x00070010u}, {"abcdT1", 0x00070010u},
        {"LODSet", 0x00070010u},      {"UBits", 0x00070010u},    {"VBits", 0x00070010u},
        {"USize", 0x00070010u},       {"VSize", 0x00070010u},    {"UClamp", 0x00070010u},
        {"VClamp", 0x00070010u},      {"MipZero", 0x00070010u},  {"MaxColor", 0x00070010u},
        {"InternalTime", 0x00070010u}};
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(package->Names().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(package->Names()[i].Text, expected[i].first) << i;
        EXPECT_EQ(package->Names()[i].Flags, expected[i].second) << expected[i].first;
    }
}

TEST_F(UtxRoundTripTest, FixedImports) {
    struct Row {
        const char *ClassPackage, *ClassName;
        std::int32_t PackageRef;
        const char* ObjectName;
    };
    // A negative reference -n means import n - 1: -1 is Core in row 0 and -2 is Engine in row 1.
    // Zero means no outer package.
    const Row expected[] = {{"Core", "Package", 0, "Core"},
                            {"Core", "Package", 0, "Engine"},
                            {"Core", "Class", -1, "Package"},
                            {"Core", "Class", -2, "Texture"},
                            {"Core", "Class", -2, "Palette"}};
    ASSERT_EQ(package->ImportCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto& row = *package->GetImport(i);
        EXPECT_EQ(row.GetClassPackage(), expected[i].ClassPackage) << i;
        EXPECT_EQ(row.GetClassName(), expected[i].ClassName) << i;
        EXPECT_EQ(row.PackageRef, expected[i].PackageRef) << i;
        EXPECT_EQ(row.GetObjectName(), expected[i].ObjectName) << i;
    }
}

TEST_F(UtxRoundTripTest, ExportsAndTheirBodiesBackToBack) {
    ASSERT_EQ(package->ExportCount(), 3);
    struct Row {
        std::int32_t ClassRef;
        const char* Class;
        std::int32_t PackageRef;
        const char* Name;
        std::uint32_t Flags;
    };
    // Class references point into the import table, so -3 is import 2, "Package". Positive
    // references are one-based exports: 1 is the group "abcd", which holds both the palette and
    // the texture.
    const Row expected[] = {{-3, "Package", 0, "abcd", 0x00070004u},
                            {-5, "Palette", 1, "Palette1", 0x00070004u},
                            {-4, "Texture", 1, "abcdT1", 0x000F0004u}};
    // Bodies follow the name table in export order, the import table follows them.
    std::size_t expectedOffset = 64;
    for (const auto& name : package->Names()) {
        // Each name entry takes its text, a length byte, a terminating zero and four bytes of
        // flags; "Core" takes 4 + 2 + 4 = 10 bytes.
        expectedOffset += name.Text.size() + 2 + 4;
    }
    for (int i = 0; i < 3; ++i) {
        const auto& row = *package->GetExport(i);
        EXPECT_EQ(row.ClassRef, expected[i].ClassRef) << i;
        EXPECT_EQ(row.GetClassName(), expected[i].Class) << i;
        EXPECT_EQ(row.SuperRef, 0) << i;
        EXPECT_EQ(row.PackageRef, expected[i].PackageRef) << i;
        EXPECT_EQ(row.GetObjectName(), expected[i].Name) << i;
        EXPECT_EQ(row.ObjectFlags, expected[i].Flags) << i;
        EXPECT_EQ(static_cast<std::size_t>(row.SerialOffset), expectedOffset) << i;
        // Carrying the size forward makes any gap or overlap between bodies fail at the next row,
        // or at the import table check after the last one.
        expectedOffset += static_cast<std::size_t>(row.SerialSize);
    }
    EXPECT_EQ(static_cast<std::size_t>(Int32At(file, 32)), expectedOffset); // imports
    EXPECT_EQ(package->GetObjectPath(-1, 3), "abcd.abcdT1");
}

TEST_F(UtxRoundTripTest, GroupAndPaletteBodies) {
    // A group has no properties, so its body is just the index of the name None, which ends a
    // property list.
    EXPECT_EQ(BodyOf(file, *package->GetExport(0)), (Bytes{9}));

    // After None comes the entry count as a compact index: 0x40 has the continuation bit set and
    // six zero value bits, and 0x04 adds 4 << 6 = 256.
    Bytes palette = {9, 0x40, 0x04};
    for (const auto& entry : TestPalette()) {
        Append(palette, {entry.R, entry.G, entry.B, 0xFF});
    }
    EXPECT_EQ(BodyOf(file, *package->GetExport(1)), palette);
}

TEST_F(UtxRoundTripTest, TexturePropertiesByteForByte) {
    // Name indices: Color 1, Palette 7, None 9, LODSet 12 ... InternalTime 21.
    Bytes expected;
    // Each property is a name index, an info byte and the value. The info byte holds the type in
    // its low four bits, a size code in the next three and an array flag on top: 0x22 is a
    // four-byte integer, 0x2A a four-byte struct followed by its struct name index.
    Append(expected, {12, 0x01, 2});
    // The value 2 is the one-based export reference to Palette1.
    Append(expected, {7, 0x05, 2});
    Append(expected, {13, 0x01, 8});
    Append(expected, {14, 0x01, 8});
    for (int name = 15; name <= 18; ++name) {
        Append(expected, {static_cast<std::uint8_t>(name), 0x22});
        Append(expected, LittleEndian(256));
    }
    Append(expected, {19, 0x2A, 1, mipZero.R, mipZero.G, mipZero.B, 0});
    Append(expected, {20, 0x2A, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    Append(expected, {21, 0x22});
    Append(expected, LittleEndian(123456));
    // The second InternalTime element sets the array flag, 0x22 | 0x80 = 0xA2, and so carries its
    // array index 1 before the value.
    Append(expected, {21, 0xA2, 0x01});
    Append(expected, LittleEndian(0x7FFFFFFE));
    Append(expected, {9, 9}); // None, nine mipmaps

    const Bytes body = BodyOf(file, *package->GetExport(2));
    // The comparison below copies a prefix of the body, which must be long enough for that range
    // to be valid.
    ASSERT_GE(body.size(), expected.size());
    EXPECT_EQ(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(mipZero.A, 0);
}

TEST_F(UtxRoundTripTest, MipChainByteForByteWithAbsoluteEndOffsets) {
    const auto& row = *package->GetExport(2);
    const auto walked = test::WalkTexture(*package, file, row);
    ASSERT_EQ(walked.Mips.size(), 9u);
    for (std::size_t i = 0; i < walked.Mips.size(); ++i) {
        const auto& mip = walked.Mips[i];
        // Nine levels halve the side from 256 down to 1, while the bit counts fall from 8 to 0;
        // level 3 is 32 wide with 5 bits.
        const int side = 256 >> i;
        EXPECT_EQ(mip.USize, side) << i;
        EXPECT_EQ(mip.VSize, side) << i;
        EXPECT_EQ(mip.UBits, 8 - i) << i;
        EXPECT_EQ(mip.VBits, 8 - i) << i;
        EXPECT_EQ(mip.Pixels, mips.Mips[i].Pixels()) << "mip " << i;
        // The end offset points at the mip's USize field.
        EXPECT_EQ(static_cast<std::size_t>(mip.EndOffset), mip.PixelsEnd) << i;
    }
    // The walk must end exactly where the export does, so stray or missing trailing bytes fail
    // here.
    EXPECT_EQ(walked.End, static_cast<std::size_t>(row.SerialOffset + row.SerialSize));
    // Eleven distinct property names, with InternalTime counted twice for its two elements.
    EXPECT_EQ(walked.Properties.size(), 12u);
}

} // namespace
} // namespace pellisca
