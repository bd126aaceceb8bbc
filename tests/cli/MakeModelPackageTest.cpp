// make-model on game packages built in code: the scan's listing, the
// compile of one entry into the home folder's CustomModels, and --all.
#include "cli/CliCapture.h"
#include "fixtures/MeshBodyBuilder.h"
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "fixtures/ScriptBodyBuilder.h"
#include "fixtures/TempDir.h"
#include "preview/MeshFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pellisca {
namespace {

using test::CliResult;
using test::PackageBuilder;
using test::PropertyBodyBuilder;

// Adds an export whose body is a fixed run of class fields followed by defaults, the finished
// bytes of a PropertyBodyBuilder. The fixed part is the same for each class, so two classes differ
// just in their name and in what their defaults set, such as Mesh or FaceSkin.
void AddClass(PackageBuilder& b, std::string_view name, const std::vector<std::uint8_t>& defaults) {
    test::ScriptBodyBuilder body(b, 69);
    body.Field(0, 0).Struct(0, 0, "C", 0).StateTail().ClassTail(0).Bytes(defaults);
    PackageBuilder::Export row;
    row.ObjectName = std::string(name);
    row.Body = body.Body();
    b.AddExport(row);
}

// <name>.u with the LodMesh PawnMesh and the player classes PawnA (menu name
// Alpha, face slot 3, team format T_a_) and PawnB (whose Mesh is a texture);
// <name>.int names both and a class Ghost the package lacks.
void WritePawns(const test::TempDir& dir, const std::string& name) {
    test::MeshPackageBuilder b(69);
    PackageBuilder& p = b.Package();
    // The mesh and the texture are added before the classes, because the Mesh properties below
    // need the references these calls return. Build comes last, when both classes are in the
    // package.
    const auto mesh = b.AddLodMesh("PawnMesh", test::SmallMeshContent(), test::SmallLodContent());
    const auto engine = p.AddImport("Core", "Package", 0, "Engine");
    // The texture is placed below the Engine import, so that row has to exist first. A texture
    // where a mesh belongs is what makes PawnB a skipped class.
    const auto texture = p.AddImport("Engine", "Texture", engine, "SomeSkin");
    // No TeamSkin1 or TeamSkin2 is set, so the team slots 1 and 2 that the listing shows are
    // defaults.
    AddClass(p, "PawnA",
             PropertyBodyBuilder(p)
                 .Object("Mesh", mesh)
                 .Str("MenuName", "Alpha")
                 .Str("TeamSkin", "T_a_")
                 .Int("FaceSkin", 3)
                 .Finish());
    AddClass(p, "PawnB", PropertyBodyBuilder(p).Object("Mesh", texture).Finish());
    // The mesh and class names inside do not depend on name, so two packages written here lead to
    // the same model file, which the --all test relies on.
    dir.Write(name + ".u", b.Build());
    const std::string meta = ",Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n";
    dir.Write(name + ".int", "[Public]\r\nObject=(Name=" + name + ".PawnA" + meta +
                                 "Object=(Name=" + name + ".PawnB" + meta +
                                 "Object=(Name=Ghost,Class=Class,"
                                 "MetaClass=UnrealShare.UnrealIPlayer)\r\n");
}

// Each test starts from its own game folder with Pawns.u and Pawns.int and from a fresh home. Run
// calls make-model with that home, and Models() is where the results go. The folder is absent
// until a model is written, so its absence shows that a failed run left nothing behind.
class MakeModelPackageTest : public ::testing::Test {
protected:
    void SetUp() override { WritePawns(game, "Pawns"); }

    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string(), "make-model"});
        return test::CaptureCli(args);
    }
    std::filesystem::path Models() const { return home.Path() / "CustomModels"; }

    test::TempDir home;
    test::TempDir game;
};

// The same package is listed in two ways. Through the .int the entries are player classes,
// captioned by their menu name. The .u given itself lists meshes, with no class and face slot 0,
// although Pawns.int lies beside it.
TEST_F(MakeModelPackageTest, ListGivesTheScanEntriesThroughTheIntOrEveryMesh) {
    const CliResult text = Run({(game / "Pawns.int").string(), "--list"});
    ASSERT_EQ(text.Code, 0) << text.Err;
    EXPECT_NE(text.Out.find("1. Alpha\n"
                            "   Class: PawnA\n"
                            "   Mesh: LodMesh'Pawns.PawnMesh'\n"
                            "   Face slot: 3\n"
                            "   Team slots: 1, 2\n"
                            "   Team format: T_a_\n"),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("Skipped: Pawns.PawnB: "), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Skipped: Ghost: "), std::string::npos) << text.Out;

    const CliResult json = Run({(game / "Pawns.int").string(), "--list", "--json"});
    ASSERT_EQ(json.Code, 0) << json.Err;
    const auto j = test::ParseOutput<nlohmann::json>(json);
    // The .int names three classes: PawnA becomes the entry, and PawnB and Ghost are the two
    // skipped ones.
    ASSERT_EQ(j["Entries"].size(), 1u);
    EXPECT_EQ(j["Entries"][0]["Caption"], "Alpha");
    EXPECT_EQ(j["Entries"][0]["Mesh"], "LodMesh'Pawns.PawnMesh'");
    EXPECT_EQ(j["Entries"][0]["FaceSlot"], 3);
    EXPECT_EQ(j["Entries"][0]["TeamSlot2"], 2);
    EXPECT_EQ(j["Entries"][0]["TeamFormat"], "T_a_");
    EXPECT_EQ(j["Skipped"].size(), 2u);

    const CliResult meshes = Run({(game / "Pawns.u").string(), "--list", "--json"});
    ASSERT_EQ(meshes.Code, 0) << meshes.Err;
    const auto m = test::ParseOutput<nlohmann::json>(meshes);
    ASSERT_EQ(m["Entries"].size(), 1u);
    EXPECT_EQ(m["Entries"][0]["Caption"], "PawnMesh");
    EXPECT_EQ(m["Entries"][0]["ClassName"], "");
    EXPECT_EQ(m["Entries"][0]["FaceSlot"], 0);
}

// The class name matches without regard to case. The second command, new, is what proves the
// packed file readable: it finds the model by its prefix PawnMesh and reports the name Alpha,
// which came from the class.
TEST_F(MakeModelPackageTest, ClassCompilesAPackedModelThatANewProjectOpens) {
    // Through the .int beside the package; the class's package in front may be given.
    const CliResult run = Run({(game / "Pawns.u").string(), "--class", "pawns.pawna"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Out.find("Unreal LodMesh model\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Advanced Model Support: No\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Wrote " + (Models() / "PawnMesh.plkez").string() + "\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Model: Alpha (prefix PawnMesh)\n"), std::string::npos) << run.Out;
    EXPECT_TRUE(std::filesystem::exists(Models() / "PawnMesh.plkez"));
    EXPECT_FALSE(std::filesystem::exists(Models() / "PawnMesh.plke"));

    const CliResult project =
        test::CaptureCli({"--home", home.Path().string(), "new",
                          (home / "PawnMeshSkinsDemo.plk").string(), "--model", "PawnMesh"});
    ASSERT_EQ(project.Code, 0) << project.Err;
    EXPECT_NE(project.Out.find("for Alpha (PawnMesh)"), std::string::npos) << project.Out;
}

TEST_F(MakeModelPackageTest, ModelFileIsKeptUnlessYes) {
    const std::string package = (game / "Pawns.int").string();
    // The mesh may be named with its LodMesh'...' wrapping, or without it as in the later runs.
    // --mirror-x marks this first model: the refused run leaves the option out, so a write would
    // have changed the file, and the replacement is recognised by MirrorX being gone.
    const CliResult first = Run({package, "--mesh", "LodMesh'PawnMesh'", "--no-compression",
                                 "--mirror-x", "--name", "Mirrored"});
    ASSERT_EQ(first.Code, 0) << first.Err;
    const auto file = Models() / "PawnMesh.plke";
    const std::string written = test::ReadText(file);
    EXPECT_NE(written.find("Name=Mirrored"), std::string::npos) << written;
    EXPECT_NE(written.find("Mesh=Pawns.PawnMesh"), std::string::npos) << written;
    EXPECT_NE(written.find("MirrorX=Yes"), std::string::npos) << written;

    const CliResult kept = Run({package, "--mesh", "PawnMesh", "--no-compression"});
    EXPECT_EQ(kept.Code, 1);
    EXPECT_NE(kept.Err.find("pellisca-cli: the model file " + file.string() +
                            " already exists and was kept; nothing was written (--yes replaces "
                            "it)\n"),
              std::string::npos)
        << kept.Err;
    EXPECT_EQ(kept.Out.find("Wrote "), std::string::npos) << kept.Out;
    EXPECT_EQ(test::ReadText(file), written);

    const CliResult replaced = Run({package, "--mesh", "PawnMesh", "--no-compression", "--yes"});
    ASSERT_EQ(replaced.Code, 0) << replaced.Err;
    EXPECT_NE(replaced.Out.find("Wrote " + file.string()), std::string::npos) << replaced.Out;
    const std::string plain = test::ReadText(file);
    EXPECT_EQ(plain.find("MirrorX=Yes"), std::string::npos);

    // Packed: over the plain model, then over the packed one.
    const auto packed = Models() / "PawnMesh.plkez";
    // The order matters, since the second round builds on the first. At first the plain model
    // blocks the packed one, until --yes writes the packed file and removes the plain one; then
    // that packed file is what blocks. Reversed, the first refusal would name the other file and
    // the test would fail.
    for (const std::filesystem::path& existing : {file, packed}) {
        SCOPED_TRACE(existing.filename().string());
        const CliResult refused = Run({package, "--class", "PawnA"});
        EXPECT_EQ(refused.Code, 1);
        EXPECT_NE(refused.Err.find("Warning: The PLKE file already exists, overwrite? No\n"
                                   "pellisca-cli: the model file " +
                                   existing.string() + " already exists and was kept"),
                  std::string::npos)
            << refused.Err;
        EXPECT_EQ(refused.Out.find("Wrote "), std::string::npos) << refused.Out;
        EXPECT_EQ(std::filesystem::exists(file), existing == file);
        const CliResult yes = Run({package, "--class", "PawnA", "--yes"});
        ASSERT_EQ(yes.Code, 0) << yes.Err;
        EXPECT_NE(yes.Out.find("Wrote " + packed.string()), std::string::npos) << yes.Out;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(MakeModelPackageTest, FailuresNameTheCauseAndWriteNothing) {
    game.Write("Empty.int",
               "[Public]\r\nObject=(Name=Empty.X,Class=Class,MetaClass=Engine.Mutator)\r\n");
    game.Write("Binary.int", std::string("\x01\x00\x02\x00garbage", 11));
    game.Write("NotPackage.u", "just some text");
    // A whole package is written first and then cut to 40 bytes. Enough of its start is left for
    // it to be recognised as a package, so the error is the one for damage and not the one
    // NotPackage.u gets.
    WritePawns(game, "Cut");
    std::filesystem::resize_file(game / "Cut.u", 40);
    game.Write("Lonely.int", "Object=(Name=Lonely.LonelyPawn,Class=Class,"
                             "MetaClass=Botpack.TournamentPlayer)\r\n");
    const std::string ints = (game / "Pawns.int").string();
    struct Case {
        std::vector<std::string> Args;
        std::string Error;
    };
    // The last case uses NotPackage.u again but asks for a class, which needs a .int beside the
    // package. None was written, and that is the reported error, not the bad package.
    const std::vector<Case> cases = {
        {{ints, "--class", "Nobody"}, "No player class Nobody in "},
        {{ints, "--class", "PawnB"}, "The player class Pawns.PawnB gives no model: "},
        {{ints, "--mesh", "Texture'PawnMesh'"}, "No mesh Texture'PawnMesh' in "},
        {{(game / "Empty.int").string(), "--list"},
         "NOTE: The package does not have any model object."},
        {{(game / "Binary.int").string(), "--list"}, "Binary.int"},
        {{(game / "NotPackage.u").string(), "--list"},
         "pellisca-cli: The file is not an Unreal package.\n"},
        {{(game / "Cut.int").string(), "--list"},
         "pellisca-cli: The package is damaged or cut short.\n" + (game / "Cut.u").string()},
        {{(game / "Cut.u").string(), "--mesh", "PawnMesh"},
         "pellisca-cli: The package is damaged or cut short.\n"},
        {{(game / "Lonely.int").string(), "--list"},
         "pellisca-cli: Lonely.u not found (named by Lonely.int)\n"},
        {{(game / "NotPackage.u").string(), "--class", "X"}, "No package definition file "},
    };
    for (const Case& c : cases) {
        // Takes the first two arguments, so each case above must have at least two.
        SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
        const CliResult run = Run(c.Args);
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find(c.Error), std::string::npos) << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(Models()));
}

// A wrong command line ends with code 2 and the usage text, a failed run with code 1. The test
// does not write box_d.3d, so its code 2 also shows that bad options are reported ahead of a
// missing model file. --frame is refused with a package and --mirror-x with a model file.
TEST_F(MakeModelPackageTest, BadUsage) {
    const std::string ints = (game / "Pawns.int").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {ints},
        {ints, "--json"},
        {ints, "--list", "--class", "PawnA"},
        {ints, "--class", "PawnA", "--mesh", "PawnMesh"},
        {ints, "--class"},
        {ints, "--class", "PawnA", "--frame", "2"},
        {ints, "--list", "--frobnicate"},
        {ints, ints, "--list"},
        {"--all", "--yes"},
        {"--all", "a", "b"},
        {"box_d.3d", "--mirror-x"},
        {"box_d.3d", "--frame", "-1"},
        {"box_d.3d", "--frame", "x"},
    };
    for (const auto& args : cases) {
        const CliResult run = Run(args);
        EXPECT_EQ(run.Code, 2) << ::testing::PrintToString(args) << run.Err;
        EXPECT_NE(run.Err.find("usage: pellisca-cli"), std::string::npos) << run.Err;
    }
}

// Classes and packages that give no model are reported as skipped and do not fail the run: PawnB
// has a texture for its mesh, and Lost.int names a package that was not written, yet the code is
// 0.
TEST_F(MakeModelPackageTest, AllMakesEveryPlayerModelOnceAndReportsTheSkips) {
    WritePawns(game, "Second"); // the same mesh name again: its model then exists
    game.Write("Lost.int", "Object=(Name=Lost.LostPawn,Class=Class,"
                           "MetaClass=Botpack.TournamentPlayer)\r\n");
    const CliResult run = Run({"--all", game.Path().string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Out.find("] Reading Pawns.int\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("] Reading Lost.int\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Made PawnMesh.plkez (Alpha, "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Skipped Pawns.PawnB (Pawns.int): its Mesh Texture'SomeSkin'"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Skipped package (Lost.int): Lost.u not found (named by Lost.int)\n"),
              std::string::npos)
        << run.Out;
    EXPECT_TRUE(std::filesystem::exists(Models() / "PawnMesh.plkez"));

    // The game folder's System by default; now everything is there already.
    test::TempDir gameDir;
    std::error_code linkError;
    // Passing linkError keeps a failed link from throwing, so the copy below can stand in for it.
    std::filesystem::create_directory_symlink(game.Path(), gameDir / "System", linkError);
    if (linkError) { // no links to folders (Wine): a copy
        std::filesystem::copy(game.Path(), gameDir / "System",
                              std::filesystem::copy_options::recursive);
    }
    // Run is not used here, because --game-dir stands in front of make-model, and Run puts the
    // command before the arguments it is given.
    const CliResult again = test::CaptureCli({"--home", home.Path().string(), "--game-dir",
                                              gameDir.Path().string(), "make-model", "--all"});
    ASSERT_EQ(again.Code, 0) << again.Err;
    // Finding each model already there is no failure: the files are kept, nothing is made and the
    // code stays 0.
    EXPECT_EQ(again.Out.find("Made "), std::string::npos) << again.Out;
    EXPECT_NE(again.Out.find("already exists"), std::string::npos) << again.Out;

    // A missing folder fails the run, unlike a package that is missing inside the folder.
    const CliResult missing = Run({"--all", (game / "nothing").string()});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("nothing"), std::string::npos) << missing.Err;
}

} // namespace
} // namespace pellisca
