/*
 * Covers how ResolveObject searches for an object, first among the package's own exports and then
 * through its imports into other files. WriteClasses and WriteMeshes put small packages into a
 * temporary directory, one importing CowMesh and one exporting it. The tests vary what lies beside
 * the first package, whether imports are followed, and which hook or owner class guides the
 * search. A result carries the package and export index, with ownership when another file had to
 * be opened; a failed search gives null and -1.
 */
#include "fixtures/PackageBuilder.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::TempDir;

// A package of player classes whose mesh lives in a neighbouring file.
void WriteClasses(const TempDir& dir, const char* fileName, const char* meshPackage) {
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    // AddImport returns a reference that later rows take as their outer object. CowMesh hangs
    // below this package row, so meshPackage decides which file the search looks for.
    const auto meshes = b.AddImport("Core", "Package", 0, meshPackage);
    b.AddImport("Engine", "LodMesh", meshes, "CowMesh");
    b.AddImport("Core", "Class", engine, "LodMesh");
    b.AddExport(0, "TCow");
    b.WriteFile(dir / fileName);
}

void WriteMeshes(const TempDir& dir, const char* fileName) {
    PackageBuilder b(69);
    const auto engine = b.AddImport("Core", "Package", 0, "Engine");
    const auto lodMesh = b.AddImport("Core", "Class", engine, "LodMesh");
    // OtherMesh comes first so that CowMesh gets index 1, which a default of 0 could not imitate.
    // The differing data lengths, 1 and 2 bytes, let a test confirm which row was found.
    b.AddExport(lodMesh, "OtherMesh", 0, {1});
    b.AddExport(lodMesh, "CowMesh", 0, {2, 3});
    b.WriteFile(dir / fileName);
}

TEST(ResolveObject, FindsItsOwnExportFirst) {
    TempDir dir;
    WriteMeshes(dir, "Meshes.u");
    TUTPackage p(dir / "Meshes.u");
    auto r = p.ResolveObject(5, "cowmesh", "LODMESH", "");
    EXPECT_EQ(r.Package, &p);
    // A hit in the searched package points back to p and owns nothing, so p must outlive the
    // result.
    EXPECT_EQ(r.OwnedPackage, nullptr);
    EXPECT_EQ(r.ExportIndex, 1);
}

TEST(ResolveObject, FollowsAnImportIntoTheNeighbouringFile) {
    TempDir dir;
    WriteClasses(dir, "MultiMesh.u", "CowModels");
    WriteMeshes(dir, "cowmodels.U"); // found without regard to letter case
    TUTPackage p(dir / "MultiMesh.u");
    auto r = p.ResolveObject(5, "CowMesh", "LodMesh", "");
    ASSERT_NE(r.Package, nullptr);
    EXPECT_NE(r.Package, &p);
    // Package is a plain pointer to what OwnedPackage holds. Destroying or moving away the owner
    // while still using the pointer would leave it dangling.
    EXPECT_EQ(r.Package, r.OwnedPackage.get());
    EXPECT_EQ(r.ExportIndex, 1);
    EXPECT_EQ(r.Package->GetExport(1)->SerialSize, 2);
    EXPECT_EQ(r.Package->GetFileName().filename(), "cowmodels.U");
}

TEST(ResolveObject, FollowImportsOffStaysInThePackage) {
    TempDir dir;
    WriteClasses(dir, "MultiMesh.u", "CowModels");
    WriteMeshes(dir, "CowModels.u");
    TUTPackage p(dir / "MultiMesh.u");
    // The neighbour is present and would be found with the default setting, so the empty result
    // comes from this switch alone.
    p.FollowImports = false;
    auto r = p.ResolveObject(5, "CowMesh", "LodMesh", "");
    EXPECT_EQ(r.Package, nullptr);
    EXPECT_EQ(r.ExportIndex, -1);
}

TEST(ResolveObject, MissingNeighbourGivesNoResultWithoutError) {
    TempDir dir;
    WriteClasses(dir, "MultiMesh.u", "CowModels");
    TUTPackage p(dir / "MultiMesh.u");
    auto r = p.ResolveObject(5, "CowMesh", "LodMesh", "");
    EXPECT_EQ(r.Package, nullptr);
    EXPECT_EQ(r.ExportIndex, -1);
}

TEST(ResolveObject, LocateFileHookIsAskedForDependencies) {
    TempDir dir;
    WriteClasses(dir, "MultiMesh.u", "CowModels");
    WriteMeshes(dir, "Elsewhere/Real.u");
    TUTPackage p(dir / "MultiMesh.u");
    std::vector<std::string> asked;
    // The hook gets the path by reference and redirects the search by rewriting it. Names it does
    // not know are left as they are.
    p.OnLocateFile = [&](std::filesystem::path& file) {
        asked.push_back(file.filename().string());
        if (file.filename() == "CowModels.u") {
            file = dir / "Elsewhere" / "Real.u";
        }
    };
    auto r = p.ResolveObject(5, "CowMesh", "LodMesh", "");
    EXPECT_EQ(r.ExportIndex, 1);
    ASSERT_FALSE(asked.empty());
    // The file name asked for is the imported package name with ".u" added.
    EXPECT_EQ(asked.front(), "CowModels.u");
    EXPECT_TRUE(r.Package->OnLocateFile); // dependencies get the hooks
}

TEST(ResolveObject, OwnerClassLeadsToThePackageOfTheClass) {
    TempDir dir;
    // The object is not imported itself, only its owner class is.
    PackageBuilder b(69);
    const auto base = b.AddImport("Core", "Package", 0, "BaseModels");
    b.AddImport("Core", "Class", base, "TCowBase");
    b.AddExport(0, "TCowRed");
    b.WriteFile(dir / "Red.u");
    WriteMeshes(dir, "BaseModels.u");
    TUTPackage p(dir / "Red.u");
    EXPECT_EQ(p.ResolveObject(5, "CowMesh", "LodMesh", "").ExportIndex, -1);
    // The owner class supplies the missing link: TCowBase is imported from BaseModels, so
    // BaseModels.u is opened and CowMesh is found there at index 1.
    auto r = p.ResolveObject(5, "CowMesh", "LodMesh", "", "TCowBase");
    EXPECT_EQ(r.ExportIndex, 1);
    ASSERT_NE(r.OwnedPackage, nullptr);
}

TEST(ResolveObject, TwoPackagesImportingEachOtherEndTheSearch) {
    TempDir dir;
    // A imports Ghost from B, B imports Ghost from A; nobody exports it.
    for (const auto& [self, other] : {std::pair{"PkgA", "PkgB"}, std::pair{"PkgB", "PkgA"}}) {
        // Both files import Ghost and Owner from the other one, so the import and the owner class
        // each offer a way round the circle.
        PackageBuilder b(69);
        const auto from = b.AddImport("Core", "Package", 0, other);
        b.AddImport("Engine", "Texture", from, "Ghost");
        b.AddImport("Core", "Class", from, "Owner");
        b.AddExport(0, std::string("Own") + self);
        b.WriteFile(dir / (std::string(self) + ".u"));
    }
    TUTPackage a(dir / "PkgA.u");
    // Returning at all is part of the check: a search that went from PkgA to PkgB and back without
    // noticing would not end.
    auto r = a.ResolveObject(1, "Ghost", "", "", "Owner");
    EXPECT_EQ(r.Package, nullptr);
    EXPECT_EQ(r.ExportIndex, -1);
    // Something that B does export is still found through A.
    auto own = a.ResolveObject(1, "OwnPkgB", "", "", "Owner");
    EXPECT_EQ(own.ExportIndex, 0);
    ASSERT_NE(own.OwnedPackage, nullptr);
    EXPECT_EQ(own.Package->GetFileName().filename(), "PkgB.u");
}

} // namespace
} // namespace pellisca
