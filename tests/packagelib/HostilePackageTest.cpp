/*
 * Damages well-formed packages in one place at a time and checks that the reader refuses them with
 * an exact message. Sample builds the bytes and reports where its tables lie, a case's Damage
 * function patches them, and LoadFromMemory must throw and leave the package closed. The later
 * tests cover damage that opening does not notice: it surfaces when an object is read or a name is
 * looked up. Most expected texts contain offsets, so they depend on the exact layout of the
 * sample.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/ParamNames.h"
#include "packagelib/CompactIndex.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PutInt32;

// The offsets in the messages follow from this content. In version 69 the six names start at 64
// and take 68 bytes, the two data blocks take 4 + 1, so the imports start at 137; two import rows
// of 7 bytes bring the exports to 151, and two export rows of 14 end the file at 179. Adding or
// renaming anything here shifts the numbers in kHostileCases.
std::vector<std::uint8_t> Sample(std::uint16_t version, PackageBuilder::Layout& layout) {
    PackageBuilder b(version);
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto cls = b.AddImport("Core", "Class", core, "Texture");
    b.AddExport(cls, "Skin", 0, {1, 2, 3, 4});
    b.AddExport(cls, "Other", 0, {5});
    return b.Build(&layout);
}

// One kind of damage. What is both the failure text and the source of the test's name; Damage
// changes the finished bytes in place and may also grow or cut them.
struct HostileCase {
    const char* What;
    std::uint16_t Version;
    std::function<void(std::vector<std::uint8_t>&, const PackageBuilder::Layout&)> Damage;
    // What the reader says after "Exception processing package Hostile.u\r\n".
    const char* Reason;
};

// The item sizes in the messages are the smallest a row can have, so a table is refused before any
// row is read. Some counts are chosen to overflow: 268435456 items of 8 bytes and 134217728 of 16
// are both 2^31, one more than a signed 32-bit product can hold. Negative counts must fail too,
// and an offset outside the file is reported with 0 bytes left.
const HostileCase kHostileCases[] = {
    {"name count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kNameCountAt, 0x7FFFFFFF); },
     "name table: 2147483647 items of 5 bytes at offset 64 do not fit in the file (115 bytes "
     "left)"},
    {"export count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportCountAt, 50000000); },
     "export table: 50000000 items of 12 bytes at offset 151 do not fit in the file (28 bytes "
     "left)"},
    {"import count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kImportCountAt, 1 << 30); },
     "import table: 1073741824 items of 7 bytes at offset 137 do not fit in the file (42 bytes "
     "left)"},
    {"negative name count", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kNameCountAt, -1); },
     "name table: -1 items of 5 bytes at offset 64 do not fit in the file (115 bytes left)"},
    {"negative export count", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportCountAt, -100); },
     "export table: -100 items of 12 bytes at offset 151 do not fit in the file (28 bytes left)"},
    {"negative import count", 61,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kImportCountAt, -2147483647 - 1); },
     "import table: -2147483648 items of 7 bytes at offset 111 do not fit in the file (58 bytes "
     "left)"},
    {"name offset past the end", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kNameOffsetAt, 1 << 30); },
     "name table: 6 items of 5 bytes at offset 1073741824 do not fit in the file (0 bytes left)"},
    {"negative export offset", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportOffsetAt, -8); },
     "export table: 2 items of 12 bytes at offset -8 do not fit in the file (0 bytes left)"},
    {"import offset near the end", 69,
     [](auto& b, auto&) {
         // The file has 179 bytes, so the table starts at 176 with 3 bytes left, while two import
         // rows need at least 14.
         PutInt32(b, PackageBuilder::kImportOffsetAt, static_cast<std::int32_t>(b.size() - 3));
     },
     "import table: 2 items of 7 bytes at offset 176 do not fit in the file (3 bytes left)"},
    {"generation count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kGenerationCountAt, 0x10000000); },
     "generation table: 268435456 items of 8 bytes at offset 56 do not fit in the file (123 bytes "
     "left)"},
    {"negative generation count", 68,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kGenerationCountAt, -5); },
     "generation table: -5 items of 8 bytes at offset 56 do not fit in the file (123 bytes left)"},
    {"heritage count beyond the file", 61,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kHeritageCountAt, 0x08000000); },
     "heritage table: 134217728 items of 16 bytes at offset 153 do not fit in the file (16 bytes "
     "left)"},
    {"heritage offset past the end", 63,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kHeritageCountAt + 4, 0x7FFFFFF0); },
     "heritage table: 16 bytes at offset 2147483632 do not fit in the file (0 bytes left)"},
    {"name length running past the end", 69,
     [](auto& b, auto&) {
         // The last table is exports; point the names at the file's last bytes.
         b.push_back(0xFF);
         b.insert(b.end(), 4, 0x41);
         // One name needs at least 5 bytes and exactly 5 are left, so the table check passes and
         // the failure comes from the name itself: its length byte asks for 255 where only 4
         // follow.
         PutInt32(b, PackageBuilder::kNameOffsetAt, static_cast<std::int32_t>(b.size() - 5));
         PutInt32(b, PackageBuilder::kNameCountAt, 1);
     },
     "Stream read error: 255 bytes at offset 180 do not fit in the file (4 bytes left)"},
    {"zero-terminated name without its zero", 61,
     [](auto& b, auto&) {
         b.insert(b.end(), 10, 0x41);
         // Version 61 ends names with a zero byte instead of giving a length. The ten added bytes
         // start at 169, the old file size, and contain no zero, so the search for the end runs
         // out of file.
         PutInt32(b, PackageBuilder::kNameOffsetAt, static_cast<std::int32_t>(b.size() - 10));
         PutInt32(b, PackageBuilder::kNameCountAt, 1);
     },
     "Stream read error: no zero byte ends the text at offset 169 (10 bytes left in the file)"},
    {"export rows cut short", 69,
     [](auto& b, const auto& layout) { b.resize(layout.ExportOffset + 7); },
     "export table: 2 items of 12 bytes at offset 151 do not fit in the file (7 bytes left)"},
    {"export count larger than its rows", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportCountAt, 3); },
     "export table: 3 items of 12 bytes at offset 151 do not fit in the file (28 bytes left)"},
};

class HostilePackage : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePackage, IsRefusedWithTheProcessingError) {
    const HostileCase& c = GetParam();
    PackageBuilder::Layout layout;
    auto bytes = Sample(c.Version, layout);
    c.Damage(bytes, layout);
    TUTPackage p;
    try {
        p.LoadFromMemory("Hostile.u", bytes);
        FAIL() << c.What << ": opened";
    } catch (const EProcessingUTPackage& e) {
        // The whole text is compared, so a case that fails for another reason than the intended
        // one does not pass.
        EXPECT_EQ(std::string(e.what()),
                  std::string("Exception processing package Hostile.u\r\n") + c.Reason)
            << c.What;
    }
    EXPECT_THROW(p.GetStream(), PelliscaError); // closed again
}

INSTANTIATE_TEST_SUITE_P(Tables, HostilePackage, ::testing::ValuesIn(kHostileCases),
                         [](const auto& param) { return test::TestNameOf(param.param.What); });

// The tables stay valid here and only a row's data offset is wrong, so opening succeeds and the
// error appears when the object is read.
TEST(HostilePackageObjects, DataBlockOutsideTheFileIsRefusedBeforeItIsCopied) {
    PackageBuilder::Layout layout;
    auto bytes = Sample(69, layout);
    // The first export row: class, super, package (4), name, flags (4), size,
    // then the data block's offset as a compact index of two bytes.
    const std::size_t offsetAt = layout.ExportOffset + 12;
    std::size_t position = offsetAt;
    // Verifies the position before patching: the value read there must be the first data block's
    // real offset, and it must take two bytes.
    ASSERT_EQ(ReadIndexAt(bytes, position), static_cast<std::int32_t>(layout.SerialOffsets[0]));
    ASSERT_EQ(position, offsetAt + 2);
    // The new offset must also encode in two bytes or the rest of the row would shift. Two bytes
    // hold 6 + 7 bits, up to 8191, so 8000 fits while lying far beyond the file.
    const auto far = EncodeCompactIndex(8000);
    ASSERT_EQ(far.Size, 2u);
    bytes[offsetAt] = far.Bytes[0];
    bytes[offsetAt + 1] = far.Bytes[1];
    TUTPackage p;
    p.LoadFromMemory("Far.u", bytes);
    TUTObject& object = p.GetExport(0)->GetObject();
    try {
        object.ReadObject(true);
        FAIL() << "read";
    } catch (const EStreamReadError& e) {
        EXPECT_STREQ(e.what(),
                     "Skin data: 4 bytes at offset 8000 do not fit in the file (0 bytes left)");
    }
    object.ReleaseObject();
    EXPECT_THROW(p.GetStream(), PelliscaError); // closed again
}

TEST(HostilePackageNames, NameIndexOutOfRangeFailsOnLookupNotOnOpen) {
    PackageBuilder b(69);
    b.AddExport(0, "Thing");
    auto bytes = b.Build();
    // Keep the export row but drop the only name.
    PutInt32(bytes, PackageBuilder::kNameCountAt, 0);
    TUTPackage p;
    p.LoadFromMemory("Names.u", bytes);
    ASSERT_EQ(p.ExportCount(), 1);
    // Asking for a name by index gives an empty text when it is out of range, whereas the lookups
    // below, made on behalf of a table row, throw.
    EXPECT_EQ(p.GetName(0), "");
    try {
        p.GetExport(0)->GetObjectName();
        FAIL();
    } catch (const EListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (0)");
    }
    EXPECT_THROW(p.GetObjectPath(-1, 1), EListIndexError);
    // Searching has to compare the export's name, so it meets the same bad index.
    EXPECT_THROW(p.FindExport("Thing", ""), EListIndexError);
}

TEST(HostilePackageNames, ImportNameOutOfRangeFailsTheOpen) {
    // Variant detection reads the import names, so this one cannot wait.
    PackageBuilder b(69);
    b.AddImport("Core", "Package", 0, "Botpack");
    auto bytes = b.Build();
    // The names are stored as Core, Package and Botpack, so keeping two leaves the import's object
    // name pointing at index 2.
    PutInt32(bytes, PackageBuilder::kNameCountAt, 2); // the object name is gone
    TUTPackage p;
    try {
        p.LoadFromMemory("Imports.u", bytes);
        FAIL();
    } catch (const EProcessingUTPackage& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Exception processing package Imports.u\r\nList index out of bounds (2)");
    }
    // A forced variant skips detection; the rows are there to inspect.
    p.LoadFromMemory("Imports.u", bytes, TUTGameVariant::UnrealTournament);
    EXPECT_EQ(p.ImportCount(), 1);
    // Index 0 is still in the table, so the parts of the row that refer to it can be read; only
    // the object name throws.
    EXPECT_EQ(p.GetImport(0)->GetClassPackage(), "Core");
    EXPECT_THROW(p.GetImport(0)->GetObjectName(), EListIndexError);
}

TEST(HostilePackageNames, ReferenceCycleIsAnErrorNotAHang) {
    PackageBuilder b(69);
    PackageBuilder::Export row;
    row.ObjectName = "Loop";
    // Loop is export 1 and lies in 2, Back is export 2 and lies in 1, so walking outwards never
    // reaches a top level.
    row.PackageRef = 2;
    b.AddExport(row);
    row.ObjectName = "Back";
    row.PackageRef = 1;
    b.AddExport(row);
    TUTPackage p;
    p.LoadFromMemory("Cycle.u", b.Build());
    EXPECT_THROW(p.GetExport(0)->GetPackagePath(), PelliscaError);
    // With 2 as its first argument the same cycle gives a finite path: Loop with its package Back
    // in front.
    EXPECT_EQ(p.GetObjectPath(2, 1), "Back.Loop");
}

TEST(HostilePackageNames, FailedLoadKeepsTheTablesReadBefore) {
    PackageBuilder::Layout layout;
    auto bytes = Sample(69, layout);
    // One import row whose second compact index runs off the end of the file:
    // names and exports are read before the imports fail.
    bytes.insert(bytes.end(), {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // The seven added bytes equal the smallest import row, so the table check passes. The first
    // compact index then takes its maximum of five bytes, and the second finds only two, both
    // asking for more.
    PutInt32(bytes, PackageBuilder::kImportOffsetAt, static_cast<std::int32_t>(bytes.size() - 7));
    PutInt32(bytes, PackageBuilder::kImportCountAt, 1);
    TUTPackage p;
    EXPECT_THROW(p.LoadFromMemory("Cut.u", bytes), EProcessingUTPackage);
    EXPECT_EQ(p.NameCount(), 6);
    EXPECT_EQ(p.ExportCount(), 2);
    // The import row that failed halfway is not kept, while the six names and two exports read
    // earlier stay available.
    EXPECT_EQ(p.ImportCount(), 0);
}

} // namespace
} // namespace pellisca
