#include "fixtures/PackageBuilder.h"
#include "packagelib/TUTPackage.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PutInt32;

std::vector<std::uint8_t> Sample(std::uint16_t version, PackageBuilder::Layout& layout) {
    PackageBuilder b(version);
    const auto core = b.AddImport("Core", "Package", 0, "Core");
    const auto cls = b.AddImport("Core", "Class", core, "Texture");
    b.AddExport(cls, "Skin", 0, {1, 2, 3, 4});
    b.AddExport(cls, "Other", 0, {5});
    return b.Build(&layout);
}

struct HostileCase {
    const char* What;
    std::uint16_t Version;
    std::function<void(std::vector<std::uint8_t>&, const PackageBuilder::Layout&)> Damage;
};

const HostileCase kHostileCases[] = {
    {"name count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kNameCountAt, 0x7FFFFFFF); }},
    {"export count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportCountAt, 50000000); }},
    {"import count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kImportCountAt, 1 << 30); }},
    {"negative name count", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kNameCountAt, -1); }},
    {"negative export count", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportCountAt, -100); }},
    {"negative import count", 61,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kImportCountAt, -2147483647 - 1); }},
    {"name offset past the end", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kNameOffsetAt, 1 << 30); }},
    {"negative export offset", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportOffsetAt, -8); }},
    {"import offset near the end", 69,
     [](auto& b, auto&) {
         PutInt32(b, PackageBuilder::kImportOffsetAt, static_cast<std::int32_t>(b.size() - 3));
     }},
    {"generation count beyond the file", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kGenerationCountAt, 0x10000000); }},
    {"negative generation count", 68,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kGenerationCountAt, -5); }},
    {"heritage count beyond the file", 61,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kHeritageCountAt, 0x08000000); }},
    {"heritage offset past the end", 63,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kHeritageCountAt + 4, 0x7FFFFFF0); }},
    {"name length running past the end", 69,
     [](auto& b, auto&) {
         // The last table is exports; point the names at the file's last bytes.
         b.push_back(0xFF);
         b.insert(b.end(), 4, 0x41);
         PutInt32(b, PackageBuilder::kNameOffsetAt, static_cast<std::int32_t>(b.size() - 5));
         PutInt32(b, PackageBuilder::kNameCountAt, 1);
     }},
    {"zero-terminated name without its zero", 61,
     [](auto& b, auto&) {
         b.insert(b.end(), 10, 0x41);
         PutInt32(b, PackageBuilder::kNameOffsetAt, static_cast<std::int32_t>(b.size() - 10));
         PutInt32(b, PackageBuilder::kNameCountAt, 1);
     }},
    {"export rows cut short", 69,
     [](auto& b, const auto& layout) { b.resize(layout.ExportOffset + 7); }},
    {"export count larger than its rows", 69,
     [](auto& b, auto&) { PutInt32(b, PackageBuilder::kExportCountAt, 3); }},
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
        EXPECT_EQ(std::string(e.what()).rfind("Exception processing package Hostile.u\r\n", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(p.GetStreamOpenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, HostilePackage, ::testing::ValuesIn(kHostileCases));

TEST(HostilePackageNames, NameIndexOutOfRangeFailsOnLookupNotOnOpen) {
    PackageBuilder b(69);
    b.AddExport(0, "Thing");
    auto bytes = b.Build();
    // Keep the export row but drop the only name.
    PutInt32(bytes, PackageBuilder::kNameCountAt, 0);
    TUTPackage p;
    p.LoadFromMemory("Names.u", bytes);
    ASSERT_EQ(p.ExportCount(), 1);
    EXPECT_EQ(p.GetName(0), "");
    try {
        p.GetExport(0)->GetObjectName();
        FAIL();
    } catch (const EListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (0)");
    }
    EXPECT_THROW(p.GetObjectPath(-1, 1), EListIndexError);
    EXPECT_THROW(p.FindExport("Thing", ""), EListIndexError);
}

TEST(HostilePackageNames, ImportNameOutOfRangeFailsTheOpen) {
    // Variant detection reads the import names, so this one cannot wait.
    PackageBuilder b(69);
    b.AddImport("Core", "Package", 0, "Botpack");
    auto bytes = b.Build();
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
    EXPECT_EQ(p.GetImport(0)->GetClassPackage(), "Core");
    EXPECT_THROW(p.GetImport(0)->GetObjectName(), EListIndexError);
}

TEST(HostilePackageNames, ReferenceCycleIsAnErrorNotAHang) {
    PackageBuilder b(69);
    PackageBuilder::Export row;
    row.ObjectName = "Loop";
    row.PackageRef = 2;
    b.AddExport(row);
    row.ObjectName = "Back";
    row.PackageRef = 1;
    b.AddExport(row);
    TUTPackage p;
    p.LoadFromMemory("Cycle.u", b.Build());
    EXPECT_THROW(p.GetExport(0)->GetPackagePath(), PelliscaError);
    EXPECT_EQ(p.GetObjectPath(2, 1), "Back.Loop");
}

TEST(HostilePackageNames, FailedLoadKeepsTheTablesReadBefore) {
    PackageBuilder::Layout layout;
    auto bytes = Sample(69, layout);
    // One import row whose second compact index runs off the end of the file:
    // names and exports are read before the imports fail.
    bytes.insert(bytes.end(), {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    PutInt32(bytes, PackageBuilder::kImportOffsetAt, static_cast<std::int32_t>(bytes.size() - 7));
    PutInt32(bytes, PackageBuilder::kImportCountAt, 1);
    TUTPackage p;
    EXPECT_THROW(p.LoadFromMemory("Cut.u", bytes), EProcessingUTPackage);
    EXPECT_EQ(p.NameCount(), 6);
    EXPECT_EQ(p.ExportCount(), 2);
    EXPECT_EQ(p.ImportCount(), 0);
}

} // namespace
} // namespace pellisca
