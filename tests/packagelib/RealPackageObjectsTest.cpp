/*
 * Reads packages from the shared test data and skips a test when a file it asks for is missing.
 * The first test walks every export of each listed package and formats its properties, the second
 * compares default properties of player classes with known lines, and the third names a texture's
 * byte through Engine's enumerations. Each opens a TUTPackage and keeps an object loaded through
 * an ObjectReadGuard while its properties are used.
 */
#include "fixtures/ParamNames.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "packagelib/ObjectReadGuard.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace pellisca {
namespace {

// Returns an empty path when there is no shared test data, so SKIP_WITHOUT has to come before the
// path is opened.
std::filesystem::path DataFile(const char* relative) {
    const auto root = test::SharedTestData();
    return root.empty() ? root : root / relative;
}

// A macro, because GTEST_SKIP returns from the function it stands in; from a helper function the
// test itself would run on. Inside a loop it ends the whole test, not one round.
#define SKIP_WITHOUT(relative)                                                                     \
    if (const std::string missing = test::MissingSharedData({relative}); !missing.empty()) {       \
        GTEST_SKIP() << missing;                                                                   \
    }

class EveryExport : public ::testing::TestWithParam<const char*> {};

// Every export parses and every property of it formats; class objects end
// exactly where their default properties end.
TEST_P(EveryExport, ReadsAndDescribes) {
    const auto file = DataFile(GetParam());
    SKIP_WITHOUT(GetParam());
    TUTPackage package(file);
    std::map<std::string, int> classUnread;
    int parsed = 0;
    for (int i = 0; i < package.ExportCount(); ++i) {
        TUTObject& object = package.GetExport(i)->GetObject();
        // Names the object in each failure reported during this round. Export references count
        // from 1, hence i + 1.
        SCOPED_TRACE(package.GetObjectPath(-1, i + 1));
        // An exception fails this one export and the loop goes on to the next.
        try {
            // The guard lives inside the try block, so the object has been released by the time
            // IsLoaded is checked after it.
            ObjectReadGuard read(object);
            // An object may stay unparsed only when it has no stored data.
            if (!object.IsParsed()) {
                EXPECT_EQ(object.GetSerialSize(), 0);
                continue;
            }
            ++parsed;
            for (const auto& property : object.GetProperties()) {
                EXPECT_NO_THROW(property->GetDescription()) << property->Name;
            }
            // Also keeps Count() - 1 from becoming -1 in the next check. The closing None stays in
            // the list as its last item.
            ASSERT_GT(object.GetProperties().Count(), 0);
            EXPECT_EQ(object.GetProperties().GetItem(object.GetProperties().Count() - 1)->Name,
                      "None");
            // Class reference 0 marks a class object. Other objects may have data of their own
            // after the properties, so unread bytes are accepted there.
            if (object.GetClassRef() == 0) {
                EXPECT_EQ(object.GetUnreadBytes(), 0);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_FALSE(object.IsLoaded());
    }
    // Without this a package whose exports were all empty would pass.
    EXPECT_GT(parsed, 0);
    EXPECT_THROW(package.GetStream(), PelliscaError); // closed again
}

INSTANTIATE_TEST_SUITE_P(RealPackages, EveryExport,
                         ::testing::Values("playermesh/epiccustommodels.u",
                                           "playermesh/MultiMesh.u", "playermesh/tcowmeshskins.utx",
                                           "playermesh/tnalimeshskins.utx", "mesh/relics.u",
                                           "script/Core.u", "script/Engine.u",
                                           "script/NoSelfDamage.u", "utx/Male1Skins.utx",
                                           "utx/BossSkins.utx", "utx/FractalFX_dxt1.utx",
                                           "utx/AlfaFX.utx", "utx/Palettes.utx", "deusex/OpenDX.u"),
                         test::TextParamName{});

TEST(RealPackageObjects, PlayerClassDefaults) {
    struct Case {
        const char* Package;
        const char* Class;
        const char* Property;
        const char* Description; // nullptr: not stored
    };
    // An object from another package is shown with its full path, including a group such as
    // TCowMeshSkins. An array element is looked up with its index, as in MultiSkins[2].
    const Case cases[] = {
        {"playermesh/MultiMesh.u", "TCow", "Mesh",
         "Mesh (Object) = LodMesh'EpicCustomModels.TCowMesh'"},
        {"playermesh/MultiMesh.u", "TCow", "MenuName", "MenuName (Str) = \"Nali Cow\""},
        {"playermesh/MultiMesh.u", "TCow", "TeamSkin", "TeamSkin (Str) = \"T_cow_\""},
        {"playermesh/MultiMesh.u", "TCow", "DefaultFace",
         "DefaultFace (Str) = \"TCowMeshSkins.WarCowFace\""},
        {"playermesh/MultiMesh.u", "TCow", "FaceSkin", nullptr},
        {"playermesh/MultiMesh.u", "TCow", "MultiSkins[2]",
         "MultiSkins[2] (Object) = Texture'EpicCustomModels.TCowMeshSkins.cowpack'"},
        {"playermesh/MultiMesh.u", "TNali", "Mesh",
         "Mesh (Object) = LodMesh'EpicCustomModels.tnalimesh'"},
        {"playermesh/MultiMesh.u", "TNali", "MenuName", "MenuName (Str) = \"Nali\""},
        {"playermesh/MultiMesh.u", "TNali", "TeamSkin", "TeamSkin (Str) = \"T_nali_\""},
        {"playermesh/MultiMesh.u", "TSkaarj", "Mesh",
         "Mesh (Object) = LodMesh'EpicCustomModels.TSkM'"},
        {"playermesh/MultiMesh.u", "TSkaarj", "MenuName", "MenuName (Str) = \"Skaarj Hybrid\""},
        {"playermesh/MultiMesh.u", "TSkaarj", "TeamSkin", "TeamSkin (Str) = \"T_skaarj_\""},
        {"playermesh/MultiMesh.u", "TSkaarj", "DefaultFace", "DefaultFace (Str) = \"Dominator\""},
        {"playermesh/epiccustommodels.u", "TCowMeshInfo", "Mesh", nullptr},
    };
    for (const Case& c : cases) {
        const auto file = DataFile(c.Package);
        SKIP_WITHOUT(c.Package);
        TUTPackage package(file);
        const int index = package.FindExport(c.Class, "");
        ASSERT_GE(index, 0) << c.Class;
        TUTObject& cls = package.GetExport(index)->GetObject();
        ObjectReadGuard read(cls);
        const TUTProperty* property = cls.GetProperties().FindProperty(c.Property);
        if (!c.Description) {
            EXPECT_EQ(property, nullptr) << c.Class << " " << c.Property;
            continue;
        }
        ASSERT_NE(property, nullptr) << c.Class << " " << c.Property;
        EXPECT_EQ(property->GetDescription(), c.Description);
    }
}

// A skin package beside Engine.u: texture bytes named through Engine's
// enumerations.
TEST(RealPackageObjects, TextureEnumerationsFromEngine) {
    const auto skins = DataFile("playermesh/tcowmeshskins.utx");
    const auto engine = DataFile("script/Engine.u");
    SKIP_WITHOUT("playermesh/tcowmeshskins.utx");
    SKIP_WITHOUT("script/Engine.u");
    // The packages lie in different folders of the test data. Copied side by side, Engine.u and
    // Core.u can be found when the skin package's imports are followed.
    test::TempDir dir;
    std::filesystem::copy_file(skins, dir / "tcowmeshskins.utx");
    std::filesystem::copy_file(engine, dir / "Engine.u");
    std::filesystem::copy_file(DataFile("script/Core.u"), dir / "Core.u");
    TUTPackage package(dir / "tcowmeshskins.utx");
    const int index = package.FindExport("WarCow", "Texture");
    ASSERT_GE(index, 0);
    TUTObject& texture = package.GetExport(index)->GetObject();
    ObjectReadGuard read(texture);
    EXPECT_EQ(texture.GetProperties().FindProperty("LODSet")->GetDescription(),
              "LODSet (Byte) = LODSET_Skin");
    EXPECT_EQ(texture.GetProperties().FindProperty("MipZero")->GetDescription(),
              "MipZero (Color) = (R=101, G=83, B=65, A=0)");
    ASSERT_FALSE(package.EnumCache.empty());
    // An entry is the property, an equals sign and the value names, counted from 0, so LODSET_Skin
    // stands for 2. rfind with position 0 compares only the beginning, so further names may
    // follow.
    EXPECT_EQ(package.EnumCache.front().rfind("LODSet=LODSET_None LODSET_World LODSET_Skin", 0), 0u)
        << package.EnumCache.front();
}

} // namespace
} // namespace pellisca
