/*
 * Checks the search for a class's default property, which starts at one export and climbs the
 * super classes, loading other packages when a super is an import. Small packages are written into
 * a temporary folder, where an imported package is found by its file name. The tests cover the
 * nearest value winning, chains that loop, and chains that break off. The last one runs on shared
 * sample packages and is skipped without them.
 */
#include "packagelib/ClassDefaults.h"

#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/ScriptBodyBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;
using test::PropertyBodyBuilder;
using test::ScriptBodyBuilder;

// A class body without script whose defaults are the given list.
std::vector<std::uint8_t> ClassBody(PackageBuilder& b, const std::vector<std::uint8_t>& defaults) {
    ScriptBodyBuilder body(b, 69);
    // The parts are appended in the order of the calls, so the defaults must come last, after the
    // class tail.
    body.Field(0, 0).Struct(0, 0, "C", 0).StateTail().ClassTail(0).Bytes(defaults);
    return body.Body();
}

// Adds an export without a class reference, which is what marks it as a class, and returns its
// reference for use as another class's super. References count from 1, while the export indexes
// passed to FindClassDefault count from 0.
std::int32_t AddClass(PackageBuilder& b, std::string_view name, std::int32_t super,
                      const std::vector<std::uint8_t>& defaults) {
    PackageBuilder::Export row;
    row.ObjectName = std::string(name);
    row.SuperRef = super;
    row.Body = ClassBody(b, defaults);
    return b.AddExport(row);
}

// A class import of another package's top-level class.
std::int32_t ImportClass(PackageBuilder& b, std::string_view packageName, std::string_view name) {
    // The package import has to exist first, since the class import names it as its outer.
    const std::int32_t outer = b.AddImport("Core", "Package", 0, packageName);
    return b.AddImport("Core", "Class", outer, name);
}

TEST(ClassDefaults, FoundOnTheClassOrUpItsChainAcrossPackages) {
    test::TempDir dir;
    PackageBuilder base;
    AddClass(base, "BasePawn", 0,
             PropertyBodyBuilder(base).Str("MenuName", "Base").Int("Health", 100).Finish());
    base.WriteFile(dir / "Base.u");

    PackageBuilder mod;
    // The chain is ModPawn, then MiddlePawn in the same package, then BasePawn in Base.u. Each
    // property below is answered by a different link.
    const std::int32_t middle = AddClass(mod, "MiddlePawn", ImportClass(mod, "Base", "BasePawn"),
                                         PropertyBodyBuilder(mod).Int("Health", 50).Finish());
    AddClass(mod, "ModPawn", middle, PropertyBodyBuilder(mod).Str("TeamSkin", "T_").Finish());
    mod.WriteFile(dir / "Mod.u");

    TUTPackage package(dir / "Mod.u");
    // The lower-case name finds ModPawn, so the lookup ignores case.
    const int modPawn = FindClassExport(package, "modpawn");
    ASSERT_GE(modPawn, 0);
    const auto own = FindClassDefault(package, modPawn, "TeamSkin");
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->ClassName, "ModPawn");
    EXPECT_EQ(own->ValueText, "\"T_\"");
    // Both MiddlePawn (50) and BasePawn (100) store Health; the class nearer to ModPawn hides the
    // other.
    const auto middleValue = FindClassDefault(package, modPawn, "Health");
    ASSERT_TRUE(middleValue.has_value());
    EXPECT_EQ(middleValue->ClassName, "MiddlePawn");
    EXPECT_EQ(middleValue->Value.ToInt(), 50);
    const auto inherited = FindClassDefault(package, modPawn, "MenuName");
    ASSERT_TRUE(inherited.has_value());
    EXPECT_EQ(inherited->PackageName, "Base");
    EXPECT_EQ(inherited->Description, "MenuName (Str) = \"Base\"");
    // No class in the chain stores FaceSkin, and BasePawn has super 0, so the search ends without
    // a value.
    EXPECT_FALSE(FindClassDefault(package, modPawn, "FaceSkin").has_value());

    package.FollowImports = false;
    // Without following imports the search stops at MiddlePawn, whose super is an import, so the
    // value in Base.u is no longer reached.
    EXPECT_FALSE(FindClassDefault(package, modPawn, "MenuName").has_value());
}

TEST(ClassDefaults, LoopingChainsEnd) {
    test::TempDir dir;
    // A.X's super is B.Y, whose super is A.X again.
    PackageBuilder a;
    AddClass(a, "X", ImportClass(a, "B", "Y"), PropertyBodyBuilder(a).Finish());
    a.WriteFile(dir / "A.u");
    PackageBuilder b;
    AddClass(b, "Y", ImportClass(b, "A", "X"), PropertyBodyBuilder(b).Finish());
    b.WriteFile(dir / "B.u");
    // Two classes of one package naming each other.
    PackageBuilder c;
    // Super 2 refers to Q, which is added only on the next line; references are plain numbers, so
    // pointing ahead works.
    AddClass(c, "P", 2, PropertyBodyBuilder(c).Finish());
    AddClass(c, "Q", 1, PropertyBodyBuilder(c).Finish());
    c.WriteFile(dir / "C.u");

    TUTPackage across(dir / "A.u");
    // No class here stores Mesh, so the call can return only if the search notices that it has
    // come round to a class again.
    EXPECT_FALSE(FindClassDefault(across, 0, "Mesh").has_value());
    TUTPackage within(dir / "C.u");
    EXPECT_FALSE(FindClassDefault(within, 0, "Mesh").has_value());
}

TEST(ClassDefaults, MissingPackageOrNonClassEndsTheSearch) {
    test::TempDir dir;
    PackageBuilder b;
    // No Nowhere.u is written to the folder, so the chain breaks at Orphan's super.
    AddClass(b, "Orphan", ImportClass(b, "Nowhere", "Gone"), PropertyBodyBuilder(b).Finish());
    // This export has a class reference of its own, so it is an object of class Texture and not a
    // class.
    b.AddExport(b.AddImport("Core", "Class", 0, "Texture"), "NotAClass", 0,
                PropertyBodyBuilder(b).Finish());
    b.WriteFile(dir / "Lone.u");
    TUTPackage package(dir / "Lone.u");
    EXPECT_FALSE(FindClassDefault(package, 0, "Mesh").has_value());
    EXPECT_FALSE(FindClassDefault(package, 1, "Mesh").has_value());
    // There are two exports; an index past them gives no value instead of an error.
    EXPECT_FALSE(FindClassDefault(package, 7, "Mesh").has_value());
    EXPECT_EQ(FindClassExport(package, "NotAClass"), -1);
}

TEST(ClassDefaults, RealPlayerClassInheritsFromItsModelClass) {
    if (test::SharedTestData().empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    TUTPackage package(test::SharedTestData() / "playermesh/MultiMesh.u");
    const int cow = FindClassExport(package, "TCow");
    ASSERT_GE(cow, 0);
    // The value is an object reference, shown as its class followed by the quoted path.
    const auto mesh = FindClassDefault(package, cow, "Mesh");
    ASSERT_TRUE(mesh.has_value());
    EXPECT_EQ(mesh->ValueText, "LodMesh'EpicCustomModels.TCowMesh'");
    // customplayer, then Botpack.TournamentPlayer, whose package is not there.
    // The cow stores no FaceSkin; its super class customplayer does.
    const auto face = FindClassDefault(package, cow, "FaceSkin");
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->ClassName, "customplayer");
    EXPECT_EQ(face->Description, "FaceSkin (Int) = 1");
    // Past customplayer the chain goes to Botpack.TournamentMale, whose
    // package is not there.
    EXPECT_FALSE(FindClassDefault(package, cow, "CarcassClass").has_value());
}

} // namespace
} // namespace pellisca
