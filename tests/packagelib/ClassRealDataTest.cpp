/*
 * Reads compiled script packages from the shared test data and compares the result with known
 * facts. The parameterised test walks the exports of a package, parses each script object and
 * expects no bytes to be left over. The remaining tests look at the default properties of chosen
 * classes. An object is fetched from its export row, parsed with ReadObject, inspected and then
 * released, in that order, and the tests skip when the data is absent.
 */
#include "fixtures/ParamNames.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/TUTObjectClassField.h"
#include "packagelib/TUTObjectClassStruct.h"
#include "packagelib/TUTPackage.h"

#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace pellisca {
namespace {

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper and the test would run on.
#define REQUIRE_TESTDATA()                                                                         \
    if (test::SharedTestData().empty()) {                                                          \
        GTEST_SKIP() << test::MissingSharedData();                                                 \
    }

// A package below the shared data folder and the number of classes it must yield.
struct CodeFile {
    const char* Path;
    int Classes; // class exports with data (blank "None" rows left out)
};

class ClassRealData : public testing::TestWithParam<CodeFile> {};

// Every script object (classes, structs, functions, states, declarations)
// reads to the end of its data.
TEST_P(ClassRealData, EveryScriptObjectReadsToItsEnd) {
    REQUIRE_TESTDATA();
    const CodeFile& file = GetParam();
    TUTPackage package(test::SharedTestData() / file.Path);
    std::map<std::string, int> parsed;
    int classes = 0;
    long long unread = 0;
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        // Exports without data (Core's and Engine's placeholder "None"
        // class) are never parsed.
        if (dynamic_cast<TUTObjectClassField*>(&object) == nullptr || object.GetSerialSize() == 0) {
            // Skipped rows are not counted either, so file.Classes is compared only with classes
            // that hold data.
            continue;
        }
        const std::string name = object.GetFullName();
        ASSERT_NO_THROW(object.ReadObject(true)) << name;
        EXPECT_TRUE(object.IsParsed()) << name;
        // Leftover bytes mean that some field was read with the wrong size or not at all, even if
        // nothing threw.
        EXPECT_EQ(object.GetUnreadBytes(), 0) << name << " (" << object.GetClassName() << ")";
        unread += object.GetUnreadBytes();
        // A class has no class reference of its own, so it gets a fixed label in the printed
        // tally; other objects go under the name of their class.
        const std::string kind = object.GetClassRef() == 0 ? "Class" : object.GetClassName();
        ++parsed[kind];
        if (auto* cls = dynamic_cast<TUTObjectClassClass*>(&object)) {
            ++classes;
            const TUTPropertyList& defaults = cls->GetProperties();
            // The terminating "None" stays in the list as an item, so even a class without
            // defaults has a count of 1.
            ASSERT_GT(defaults.Count(), 0) << name;
            EXPECT_EQ(defaults.GetItem(defaults.Count() - 1)->Name, "None") << name;
        }
        // Releases each object before the next is read, so that a large package is not held parsed
        // in memory all at once.
        object.ReleaseObject();
    }
    std::cout << file.Path << ":";
    for (const auto& [kind, count] : parsed) {
        std::cout << " " << kind << " " << count;
    }
    std::cout << "; " << unread << " bytes unread\n";
    EXPECT_EQ(classes, file.Classes);
}

// Paths contain slashes and dots, which GoogleTest does not allow in test names, hence the name
// generator.
INSTANTIATE_TEST_SUITE_P(
    Files, ClassRealData,
    testing::Values(CodeFile{"script/Core.u", 8}, CodeFile{"script/Engine.u", 88},
                    CodeFile{"script/NoSelfDamage.u", 1}, CodeFile{"playermesh/MultiMesh.u", 21},
                    CodeFile{"playermesh/epiccustommodels.u", 4}, CodeFile{"deusex/OpenDX.u", 143},
                    CodeFile{"mesh/relics.u", 22}),
    [](const auto& param) { return test::TestNameOf(param.param.Path); });

// Expected values in the form GetValueText gives them: strings keep their double quotes, and
// object references show the class and the quoted path.
struct PlayerDefaults {
    const char* Class;
    const char* Mesh;
    const char* MenuName;
    const char* TeamSkin;
    const char* DefaultFace;
};

// Values as the class's own default properties in MultiMesh.u hold them
// (MenuName differs from the .int file's description for the cow).
TEST(ClassRealData, PlayerClassesGiveTheirSkinDefaults) {
    REQUIRE_TESTDATA();
    TUTPackage package(test::SharedTestData() / "playermesh/MultiMesh.u");
    const PlayerDefaults players[] = {
        {"TCow", "LodMesh'EpicCustomModels.TCowMesh'", "\"Nali Cow\"", "\"T_cow_\"",
         "\"TCowMeshSkins.WarCowFace\""},
        {"TNali", "LodMesh'EpicCustomModels.tnalimesh'", "\"Nali\"", "\"T_nali_\"",
         "\"TNaliMeshSkins.nali-Face\""},
        {"TSkaarj", "LodMesh'EpicCustomModels.TSkM'", "\"Skaarj Hybrid\"", "\"T_skaarj_\"",
         "\"Dominator\""},
    };
    for (const PlayerDefaults& player : players) {
        // Adds the class name to any failure inside the loop, since the checks themselves are the
        // same for each player.
        SCOPED_TRACE(player.Class);
        const int index = package.FindObject(kTableExports, kMatchObjectName, 0, player.Class);
        ASSERT_GE(index, 0);
        TUTObject& cls = package.GetExport(index)->GetObject();
        // Confirms that the name belongs to a class, not to another object that happens to share
        // it.
        ASSERT_NE(dynamic_cast<TUTObjectClassClass*>(&cls), nullptr);
        cls.ReadObject(true);
        const TUTPropertyList& defaults = cls.GetProperties();
        // Checked fatally before the pointer is used, because FindProperty gives null for a
        // property the list does not hold.
        ASSERT_NE(defaults.FindProperty("Mesh"), nullptr);
        EXPECT_EQ(defaults.FindProperty("Mesh")->GetValueText(), player.Mesh);
        EXPECT_EQ(defaults.FindProperty("MenuName")->GetValueText(), player.MenuName);
        EXPECT_EQ(defaults.FindProperty("TeamSkin")->GetValueText(), player.TeamSkin);
        EXPECT_EQ(defaults.FindProperty("DefaultFace")->GetValueText(), player.DefaultFace);
        // These classes store no FaceSkin of their own.
        EXPECT_EQ(defaults.FindProperty("FaceSkin"), nullptr);
        // FaceSkin has to come from this super class, which is the case ClassDefaultsTest follows
        // with TCow.
        EXPECT_EQ(package.GetObjectPath(-1, cls.GetSuperRef()), "customplayer");
        cls.ReleaseObject();
    }
}

TEST(ClassRealData, ModelInfoClassesStoreNoDefaults) {
    REQUIRE_TESTDATA();
    TUTPackage package(test::SharedTestData() / "playermesh/epiccustommodels.u");
    int classes = 0;
    for (int i = 0; i < package.ExportCount(); ++i) {
        // A nonzero class reference marks an ordinary object, so only the classes themselves go
        // on.
        if (package.GetExport(i)->ClassRef != 0) {
            continue;
        }
        TUTObject& cls = package.GetExport(i)->GetObject();
        cls.ReadObject(true);
        // The single item is the "None" that ends the list, so the class stores no default of its
        // own.
        EXPECT_EQ(cls.GetProperties().Count(), 1) << cls.GetObjectName();
        cls.ReleaseObject();
        ++classes;
    }
    // Without this count the loop would also pass on a package in which it found no class.
    EXPECT_EQ(classes, 4);
}

TEST(ClassRealData, MutatorDefault) {
    REQUIRE_TESTDATA();
    TUTPackage package(test::SharedTestData() / "script/NoSelfDamage.u");
    const int index = package.FindObject(kTableExports, kMatchObjectName, 0, "NoSelfDamage");
    ASSERT_GE(index, 0);
    TUTObject& cls = package.GetExport(index)->GetObject();
    cls.ReadObject(true);
    EXPECT_EQ(cls.GetProperties().GetValueOrEmpty("ALLOW_TEAM_BOOST").ToBool(), true);
    cls.ReleaseObject();
}

} // namespace
} // namespace pellisca
