/*
 * Checks how a loaded package turns references into dotted paths and finds rows by name, class and
 * package. The fixture builds one package whose row order matters, since the tests use fixed
 * numbers for references and indexes. A positive reference n means export n - 1, a negative one -n
 * means import n - 1, and 0 means no object.
 */
#include "fixtures/PackageBuilder.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using test::PackageBuilder;

// Botpack.TournamentPlayer imported; a mesh and a class exported; a texture
// two groups deep.
class ObjectLookup : public ::testing::Test {
protected:
    void SetUp() override {
        PackageBuilder b(69);
        const auto core = b.AddImport("Core", "Package", 0, "Core");
        const auto engine = b.AddImport("Core", "Package", 0, "Engine");
        const auto botpack = b.AddImport("Core", "Package", 0, "Botpack");
        // The fourth import, so its reference is -4 and its index 3. Import rows added before it
        // would shift the numbers used in the tests.
        player_ = b.AddImport("Core", "Class", botpack, "TournamentPlayer");
        const auto lodMesh = b.AddImport("Core", "Class", engine, "LodMesh");
        const auto texture = b.AddImport("Core", "Class", engine, "Texture");
        const auto package = b.AddImport("Core", "Class", core, "Package");
        b.AddExport(lodMesh, "CowMesh");
        PackageBuilder::Export cls;
        cls.ObjectName = "TCow";
        // TCow has a superclass but no class reference, which makes it a class object with an
        // empty class name.
        cls.SuperRef = player_;
        b.AddExport(cls);
        const auto skins = b.AddExport(package, "Skins");
        const auto faces = b.AddExport(package, "Faces", skins);
        b.AddExport(texture, "Face1", faces);
        b.AddExport(lodMesh, "SecondMesh");
        p_.LoadFromMemory("Cows.u", b.Build());
    }

    TUTPackage p_;
    std::int32_t player_ = 0;
};

TEST_F(ObjectLookup, ObjectPaths) {
    struct Case {
        int Levels;
        std::int32_t Ref;
        const char* Path;
    };
    // Levels limits how many names are kept, counted from the object outwards: for Faces.Face1 it
    // is 2, while -1 keeps all and 0 none. The last row is the smallest int32, which cannot be
    // negated without overflow; it is written as a subtraction because 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {-1, 0, ""},
        {-1, 1, "CowMesh"},                   // top-level export: just its name
        {-1, -4, "Botpack.TournamentPlayer"}, // import in its package
        {1, -4, "TournamentPlayer"},          // own name only
        {-1, 5, "Skins.Faces.Face1"},
        {2, 5, "Faces.Face1"},
        {0, 5, ""},
        {-1, 7, ""},  // beyond the exports
        {-1, -8, ""}, // beyond the imports
        {-1, -2147483647 - 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p_.GetObjectPath(c.Levels, c.Ref), c.Path) << c.Levels << " " << c.Ref;
    }
    EXPECT_EQ(p_.GetExport(1)->GetClassName(), ""); // a class object
    EXPECT_EQ(p_.GetExport(4)->GetClassName(), "Texture");
    // The package path leaves out the object's own name.
    EXPECT_EQ(p_.GetExport(4)->GetPackagePath(), "Skins.Faces");
}

TEST_F(ObjectLookup, FindObjectMasksIgnoreCase) {
    // The name table ignores the mask, so 0 and 7 find the same row.
    EXPECT_EQ(p_.FindObject(kTableNames, 0, 0, "tcow"), p_.FindObject(kTableNames, 7, 0, "TCOW"));
    EXPECT_GE(p_.FindObject(kTableNames, 0, 0, "tcow"), 0);
    // The mask adds 1 for object name, 2 for package and 4 for class; parts not in the mask are
    // not compared. The third argument is the first row looked at, so starting at 1 passes CowMesh
    // and finds SecondMesh at 5.
    EXPECT_EQ(p_.FindObject(kTableExports, 4, 0, "", "LODMESH"), 0);
    EXPECT_EQ(p_.FindObject(kTableExports, 4, 1, "", "LODMESH"), 5);
    EXPECT_EQ(p_.FindObject(kTableExports, 5, 0, "secondmesh", "lodmesh"), 5);
    EXPECT_EQ(p_.FindObject(kTableExports, 3, 0, "face1", "", "skins.FACES"), 4);
    // The package must match as a whole path: Face1 lies in Skins.Faces, so Faces alone finds
    // nothing.
    EXPECT_EQ(p_.FindObject(kTableExports, 3, 0, "face1", "", "Faces"), -1);
    EXPECT_EQ(p_.FindObject(kTableExports, 7, 0, "Face1", "Texture", "Skins.Faces"), 4);
    EXPECT_EQ(p_.FindObject(kTableExports, 0, 3, ""), 3);  // mask 0 takes the start row
    EXPECT_EQ(p_.FindObject(kTableExports, 0, 6, ""), -1); // past the end
    EXPECT_EQ(p_.FindObject(kTableImports, 3, 0, "tournamentplayer", "", "BOTPACK"), 3);
    EXPECT_EQ(p_.FindObject(kTableImports, 5, 0, "Engine", "package"), 1);
    // 3 is not one of the tables, and the answer is -1 as for a name that is not found.
    EXPECT_EQ(p_.FindObject(3, 1, 0, "CowMesh"), -1);
    EXPECT_EQ(p_.FindExport("cowmesh", "LodMesh"), 0);
    EXPECT_EQ(p_.FindExport("cowmesh", "Texture"), -1);
    EXPECT_EQ(p_.FindExport("TCow", ""), 1);
    EXPECT_TRUE(p_.ImportsPackage("botpack"));
    EXPECT_FALSE(p_.ImportsPackage("TournamentPlayer")); // a class, not a package
    EXPECT_EQ(p_.GetGameVariant(), TUTGameVariant::UnrealTournament);
}

} // namespace
} // namespace pellisca
