// The player class keys the package compile records in the model file.

#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/MakeAllModels.h"
#include "modelcompiler/PackageModelCompile.h"
#include "modelcompiler/PackageScan.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "models/ModelFileReader.h"
#include "platform/Paths.h"
#include "platform/Strings.h"

#include <gtest/gtest.h>
#include <map>

namespace pellisca {
namespace {

using test::MeshPackageBuilder;
using test::PackageBuilder;
using test::PropertyBodyBuilder;

// Reads the class keys back through the same two steps a reader of the model file takes. Both
// checks are non-fatal, so a file that does not read gives a default TModeloClass and the caller
// goes on. That default equals what a model without a class is expected to hold, so it is the
// failures raised here, and not the caller's comparison, that tell an unreadable file from one
// without class keys.
TModeloClass ReadBack(const std::filesystem::path& modelFile) {
    const auto ini = ReadModelFileIni(modelFile);
    EXPECT_TRUE(ini.has_value()) << modelFile;
    const auto model = ini ? ReadModel(*ini, modelFile) : nullptr;
    EXPECT_NE(model, nullptr) << modelFile;
    return model ? model->PlayerClass : TModeloClass();
}

class ClassKeys : public ::testing::Test {
protected:
    void SetUp() override { HomeFolder::Set(home.Path()); }
    test::TempDir system;
    test::TempDir home;
    test::RecordingPrompt prompt;
};

// The class's slots, bIsMultiSkinned, the default skin (a bare
// DefaultSkinName takes DefaultPackage in front) and face; FixedSkin that no
// class stores is the script's 0. A bare mesh export records no class.
TEST_F(ClassKeys, RecordedFromTheClassDefaults) {
    MeshPackageBuilder b;
    PackageBuilder& p = b.Package();
    // The mesh goes in before the class because the class's Mesh property stores the reference
    // returned here.
    const std::int32_t mesh = b.AddLodMesh("FooMesh", test::TwoFrameMesh(), test::ThreeFaceLod());
    test::AddPlayerClass(p, "TFoo",
                         PropertyBodyBuilder(p)
                             .Object("Mesh", mesh)
                             .Str("MenuName", "Foo")
                             .Int("FaceSkin", 3)
                             .Int("TeamSkin1", 0)
                             .Int("TeamSkin2", 1)
                             .Str("TeamSkin", "T_foo_")
                             .Bool("bIsMultiSkinned", true)
                             .Str("DefaultSkinName", "fooa")
                             .Str("DefaultPackage", "FooMeshSkins.")
                             .Str("DefaultFace", "Ann")
                             .Finish());
    system.Write("Foo.u", b.Build());
    system.Write("Foo.int",
                 "Object=(Name=Foo.TFoo,Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n");

    const TPackageScan scan = ScanPackage(system / "Foo.int", true);
    // Fatal, because Entries[0] is read right after it.
    ASSERT_EQ(scan.Entries.size(), 1u);
    const TPackageModel model = LoadPackageModel(scan.PackageFile, scan.Entries[0], prompt);
    PackageCompileOptions options;
    options.Home = home.Path();
    const ModelExtensionResult result = CompilePackageModel(model, options, prompt);

    TModeloClass expected;
    expected.Name = "TFoo";
    expected.Mesh = "FooMesh";
    expected.MultiSkinned = true;
    expected.FixedSkin = 0;
    expected.FaceSkin = 3;
    expected.TeamSkin1 = 0;
    expected.TeamSkin2 = 1;
    expected.TeamSkin = "T_foo_";
    // The stored package text already ends in a dot, so "FooMeshSkins." and "fooa" join with
    // nothing added between them.
    expected.DefaultSkin = "FooMeshSkins.fooa";
    expected.DefaultFace = "Ann";
    EXPECT_EQ(ReadBack(result.ModelFile), expected);

    // Without the .int the scan lists the bare mesh: no class to record.
    const TPackageScan bare = ScanPackage(system / "Foo.u", false);
    ASSERT_EQ(bare.Entries.size(), 1u);
    const TPackageModel bareModel = LoadPackageModel(bare.PackageFile, bare.Entries[0], prompt);
    prompt.Answers = {true}; // it replaces the model of the .int's class
    // The compile finishes before its file is read. Equality with a default TModeloClass also
    // means that no key of TFoo from the first compile survives in the replaced file.
    EXPECT_EQ(ReadBack(CompilePackageModel(bareModel, options, prompt).ModelFile), TModeloClass());
}

TEST_F(ClassKeys, RealPlayerClassesOfMultiMesh) {
    if (test::SharedTestData().empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    // This overload of copy_file throws when a source file is missing, so an incomplete data
    // folder fails the test, while an absent one skips it.
    for (const char* file : {"multimesh.int", "MultiMesh.u", "epiccustommodels.u"}) {
        std::filesystem::copy_file(test::SharedTestData() / "playermesh" / file, system / file);
    }
    MakeAllModelsOptions options;
    options.Folder = system.Path();
    const MakeAllModelsReport report = MakeAllModels(options, prompt);
    ASSERT_EQ(report.Made.size(), 3u);
    // Keyed by class name, so the order in which the models were made does not matter. Two models
    // with the same class name would fall into one entry and fail the comparison.
    std::map<std::string, std::string> seen;
    for (const MadeModel& made : report.Made) {
        const TModeloClass c = ReadBack(made.ModelFile);
        // MultiSkinned is optional, and "?" keeps a file that records no value apart from one that
        // records false. The slots are printed as fixed, face, team 1, team 2: "0,1,2,3" for
        // TSkaarj means FixedSkin 0, FaceSkin 1, TeamSkin1 2 and TeamSkin2 3.
        seen[c.Name] = c.Mesh +
                       " multi=" + (c.MultiSkinned ? (*c.MultiSkinned ? "yes" : "no") : "?") +
                       " slots " + std::to_string(c.FixedSkin) + "," + std::to_string(c.FaceSkin) +
                       "," + std::to_string(c.TeamSkin1) + "," + std::to_string(c.TeamSkin2) +
                       " team " + c.TeamSkin + " skin " + c.DefaultSkin + " face " + c.DefaultFace;
    }
    // The classes' names as the .int writes them; the game's own classes
    // take the stock table's kind and slots, whatever their package stores.
    const std::map<std::string, std::string> expected = {
        {"TSkaarj",
         "TSkM multi=yes slots 0,1,2,3 team T_skaarj_ skin TSkMSkins.Warr face Dominator"},
        {"tcow", "TCowMesh multi=no slots 0,0,0,0 team T_cow_ skin TCowMeshSkins.WarCow face "
                 "TCowMeshSkins.WarCowFace"},
        {"tnali", "tnalimesh multi=no slots 0,0,0,0 team T_nali_ skin TNaliMeshSkins.Ouboudah "
                  "face TNaliMeshSkins.nali-Face"},
    };
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace pellisca
