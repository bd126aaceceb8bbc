/*
 * Opens real packages from a shared test folder and checks that their tables, header facts and
 * references come out right. Each test skips itself first when that folder is not set, so the
 * paths built afterwards point at real data. One test walks whole folders and reads each row it
 * finds. The others open named files and compare them with known values, the last one following a
 * reference into a neighbouring package.
 */
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

std::filesystem::path RealFile(const char* relative) {
    const auto data = test::SharedTestData();
    return data.empty() ? data : data / relative;
}

// GTEST_SKIP returns from the function it stands in, so this has to be a macro: in a helper
// function it would leave the helper while the test ran on.
#define REQUIRE_TESTDATA()                                                                         \
    if (test::SharedTestData().empty()) {                                                          \
        GTEST_SKIP() << test::MissingSharedData();                                                 \
    }

// Every row's names and paths resolve without error.
void ListEveryTable(TUTPackage& p) {
    // The results are dropped on purpose: a name or path that can't be resolved shows up as an
    // exception, which fails the test.
    for (const auto& row : p.Imports()) {
        row.GetClassPackage();
        row.GetClassName();
        row.GetObjectName();
        row.GetPackagePath();
    }
    for (const auto& row : p.Exports()) {
        row.GetClassName();
        row.GetObjectName();
        row.GetPackagePath();
        p.GetObjectPath(-1, row.SuperRef);
        EXPECT_GE(row.SerialSize, 0) << row.GetObjectName();
        // The offset is widened before the addition, so a sum beyond the 32-bit range is still
        // compared correctly.
        EXPECT_LE(std::int64_t{row.SerialOffset} + row.SerialSize,
                  static_cast<std::int64_t>(std::filesystem::file_size(p.GetFileName())))
            << row.GetObjectName();
    }
}

TEST(RealPackages, EveryPackageOpensAndListsItsTables) {
    REQUIRE_TESTDATA();
    int opened = 0;
    for (const char* folder : {"utx", "playermesh", "mesh", "script", "deusex"}) {
        // The iterator doesn't descend into subfolders, and it throws when one of the five folders
        // is missing.
        for (const auto& entry : std::filesystem::directory_iterator(RealFile(folder))) {
            const auto ext = entry.path().extension();
            if (ext != ".u" && ext != ".utx") {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            TUTPackage p(entry.path());
            ListEveryTable(p);
            ++opened;
        }
    }
    // A floor, not an exact count: it keeps the test from passing on empty folders and leaves room
    // for more packages.
    EXPECT_GE(opened, 15);
}

TEST(RealPackages, KnownFacts) {
    REQUIRE_TESTDATA();
    struct Fact {
        const char* File;
        int Version;
        int Licensee;
        int Exports; // -1: not checked
        TUTGameVariant Variant;
    };
    const Fact facts[] = {
        {"utx/Male1Skins.utx", 61, 0, -1, TUTGameVariant::Unknown},
        {"utx/AlfaFX.utx", 61, 0, -1, TUTGameVariant::Unknown},
        {"utx/BossSkins.utx", 68, 0, -1, TUTGameVariant::Unknown},
        {"script/Engine.u", 69, 0, 5668, TUTGameVariant::Unknown},
        {"deusex/OpenDX.u", 68, 32, 3611, TUTGameVariant::Unknown},
        {"playermesh/MultiMesh.u", 69, 0, -1, TUTGameVariant::UnrealTournament},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(f.File);
        TUTPackage p(RealFile(f.File));
        EXPECT_EQ(p.GetVersion(), f.Version);
        EXPECT_EQ(p.GetLicensee(), f.Licensee);
        if (f.Exports >= 0) {
            EXPECT_EQ(p.ExportCount(), f.Exports);
        }
        EXPECT_EQ(p.GetGameVariant(), f.Variant);
        EXPECT_TRUE(p.GetGuid().has_value());
    }
}

TEST(RealPackages, HeaderOnlyPackageHasNoTables) {
    REQUIRE_TESTDATA();
    TUTPackage p(RealFile("script/WinDrv_stub.u"));
    EXPECT_EQ(p.NameCount(), 0);
    EXPECT_EQ(p.ImportCount(), 0);
    EXPECT_EQ(p.ExportCount(), 0);
}

TEST(RealPackages, PlayerMeshesAreFoundByClass) {
    REQUIRE_TESTDATA();
    TUTPackage p(RealFile("playermesh/epiccustommodels.u"));
    for (const char* mesh : {"TCowMesh", "tnalimesh", "TSkM"}) {
        EXPECT_GE(p.FindExport(mesh, "LODMESH"), 0) << mesh;
    }
    const int skins = p.FindObject(kTableExports, 1, 0, "TCowMeshSkins");
    ASSERT_GE(skins, 0);
    EXPECT_EQ(p.GetExport(skins)->GetClassName(), "Package");
}

TEST(RealPackages, ClassDefaultsLeadIntoTheMeshPackage) {
    REQUIRE_TESTDATA();
    // MultiMesh.u imports its meshes from epiccustommodels.u beside it.
    TUTPackage p(RealFile("playermesh/MultiMesh.u"));
    auto r = p.ResolveObject(5, "TCowMesh", "LodMesh", "");
    // Null means nothing was found, so the test stops before the pointer is used.
    ASSERT_NE(r.Package, nullptr);
    EXPECT_EQ(r.Package->GetFileName().filename(), "epiccustommodels.u");
    EXPECT_EQ(r.Package->GetExport(r.ExportIndex)->GetObjectName(), "TCowMesh");
}

} // namespace
} // namespace pellisca
