/*
 * Builds small packages in a temporary directory and checks how a player class's defaults turn
 * into a scan entry, or into a reason for having none. The first test takes the whole path over
 * files on disk, from ScanPackage to LoadPackageModel, because the super class has to be found in
 * a second package. The second hands a damaged class straight to ReadPlayerClassDefaults.
 */
#include "modelcompiler/PlayerClassDefaults.h"

#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/PackageModel.h"
#include "modelcompiler/PackageScan.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::MeshPackageBuilder;
using test::PackageBuilder;
using test::PropertyBodyBuilder;

// A Mesh inherited from a super class in another package refers to that
// package's tables: the entry keeps the package, and the mesh reads from it.
TEST(PlayerClassDefaults, MeshInheritedFromAnotherPackage) {
    test::TempDir dir;
    MeshPackageBuilder base;
    const std::int32_t mesh =
        base.AddLodMesh("BaseMesh", test::TwoFrameMesh(), test::ThreeFaceLod());
    test::AddPlayerClass(
        base.Package(), "TBase",
        PropertyBodyBuilder(base.Package()).Object("Mesh", mesh).Int("TeamSkin2", 3).Finish());
    dir.Write("Base.u", base.Build());

    // TMod stores only a MenuName and its super is an import, so the Mesh and TeamSkin2 expected
    // below can come only from TBase in Base.u.
    PackageBuilder mod;
    const std::int32_t super = test::ImportFrom(mod, "Base", "Core", "Class", "TBase");
    test::AddPlayerClass(mod, "TMod", PropertyBodyBuilder(mod).Str("MenuName", "Mod").Finish(),
                         super);
    mod.WriteFile(dir / "Mod.u");
    dir.Write("Mod.int", "Object=(Name=Mod.TMod,Class=Class,MetaClass=Botpack.TournamentPlayer)\n");

    const TPackageScan scan = ScanPackage(dir / "Mod.int", true);
    ASSERT_EQ(scan.Entries.size(), 1u);
    const TMeshItem& item = scan.Entries[0];
    EXPECT_EQ(item.Caption, "Mod");
    EXPECT_EQ(item.ReferencePackage, dir / "Base.u");
    // The number refers to Base.u's tables, so it has a meaning only together with
    // ReferencePackage.
    EXPECT_EQ(item.MeshReference, mesh);
    EXPECT_EQ(item.MeshName, "BaseMesh");
    EXPECT_EQ(item.TeamSlot2, 3);

    test::RecordingPrompt prompt;
    const TPackageModel model = LoadPackageModel(scan.PackageFile, item, prompt);
    EXPECT_EQ(model.PackageName, "Base");
    EXPECT_EQ(model.Objeto.Frames.size(), 2u);

    // Without Base.u the class gives no entry, and says why.
    std::filesystem::remove(dir / "Base.u");
    // Mod.u and Mod.int are unchanged, so the lost Mesh is due to Base.u alone.
    const TPackageScan alone = ScanPackage(dir / "Mod.int", true);
    EXPECT_TRUE(alone.Entries.empty());
    ASSERT_EQ(alone.Skipped.size(), 1u);
    EXPECT_EQ(alone.Skipped[0].Reason, "the class has no Mesh");
}

TEST(PlayerClassDefaults, DamagedClassGivesItsReasonWithoutThrowing) {
    test::TempDir dir;
    PackageBuilder b;
    PackageBuilder::Export row;
    row.ObjectName = "TBroken";
    row.Body = {0x05, 0xFF, 0xFF, 0xFF, 0x7F, 0x01};
    b.AddExport(row);
    b.WriteFile(dir / "Broken.u");
    TUTPackage package(dir / "Broken.u");
    // TBroken is the only export, so index 0 selects it.
    const PlayerClassEntry entry = ReadPlayerClassDefaults(package, 0);
    EXPECT_FALSE(entry.Item.has_value());
    EXPECT_FALSE(entry.Reason.empty());
}

} // namespace
} // namespace pellisca
