// A model compiled for each player class of the game, a project of it with an
// image for every section, its compile and the game check of the result: the
// game lists the skin and finds every texture it loads.
#include "cli/CliCapture.h"
#include "cli/PackageRoundTrip.h"
#include "fixtures/BmpBuilder.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/PlayerPackageFixture.h"
#include "models/ModelFileReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace pellisca {
namespace {

using test::CliResult;

struct ClassCase {
    std::string ClassName;
    std::string Mesh;
    std::vector<int> DrawnSlots; // the texture slots the mesh's faces use
    bool MultiSkinned = true;    // stored as bIsMultiSkinned when false
    // Entries of the notes the game check gives; it gives no error or warning.
    std::set<std::string> Notes;
};

std::string PrintCase(const ::testing::TestParamInfo<ClassCase>& info) {
    return info.param.ClassName;
}

// <Class>Pack.u with the class's mesh (a face on every drawn slot) and the
// class storing only its Mesh, so the game's own values come from the stock
// table; <Class>Pack.int registers it as a player class.
void WriteClassPackage(const test::TempDir& dir, const ClassCase& c) {
    test::MeshPackageBuilder b;
    test::PackageBuilder& p = b.Package();
    test::LodContent lod;
    lod.Wedges = {{0, 0, 0}, {1, 255, 0}, {2, 0, 255}, {3, 255, 255}};
    for (int slot : c.DrawnSlots) {
        lod.Faces.push_back({{0, 1, 2}, static_cast<std::uint16_t>(lod.Materials.size())});
        lod.Materials.push_back({0, slot});
    }
    const std::int32_t mesh = b.AddLodMesh(c.Mesh, test::TwoFrameMesh(), lod);
    test::PropertyBodyBuilder defaults(p);
    defaults.Object("Mesh", mesh).Str("MenuName", c.ClassName + " model");
    if (!c.MultiSkinned) {
        defaults.Bool("bIsMultiSkinned", false);
    }
    test::AddPlayerClass(p, c.ClassName, defaults.Finish());
    dir.Write(c.ClassName + "Pack.u", b.Build());
    dir.Write(c.ClassName + "Pack.int", "[Public]\r\nObject=(Name=" + c.ClassName + "Pack." +
                                            c.ClassName +
                                            ",Class=Class,MetaClass=Botpack.TournamentPlayer)\r\n");
}

// One image per texture the sections name: the default of each, the four
// teams of a team section, the face "blake" of a face section and its
// portrait, named as the import reads them ("abcd3t_0.bmp").
std::vector<std::string> ImagesFor(const TModelo& model) {
    bool faces = false;
    for (const TModeloPartItem& item : model.Parts) {
        faces =
            faces || (item.Part.Has(SectionFlag::Face) && !item.Part.Has(SectionFlag::TalkTexture));
    }
    std::vector<std::string> names;
    for (const TModeloPartItem& item : model.Parts) {
        const std::string base = "abcd" + std::to_string(item.Part.SectionNumber());
        names.push_back(base);
        if (item.Part.Has(SectionFlag::Team)) {
            for (int team = 0; team < 4; ++team) {
                names.push_back(base + "t_" + std::to_string(team));
            }
        }
        if (faces && item.Part.Has(SectionFlag::Face)) {
            names.push_back(base + "blake");
        }
    }
    return names;
}

void WriteImage(const test::TempDir& dir, const std::string& name) {
    test::BmpBuilder bmp;
    bmp.Width = bmp.Height = 16;
    for (int i = 0; i < 256; ++i) {
        bmp.Colors.push_back({static_cast<std::uint8_t>(i), 90, 30, 255});
    }
    bmp.Colors.back() = {255, 0, 255, 255}; // a masked section's image shows a hole
    dir.Write(name + ".bmp", bmp.Build());
}

class GameAgreesTest : public ::testing::Test {
protected:
    CliResult Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home.Path().string()});
        return test::CaptureCli(args);
    }

    // make-model of the class, new, import, check, compile, game-check.
    void ExpectTheGameAgrees(const std::filesystem::path& intFile, const ClassCase& c) {
        CliResult made = Cli({"make-model", intFile.string(), "--class", c.ClassName, "--yes"});
        ASSERT_EQ(made.Code, 0) << made.Err << made.Out;
        const auto modelFile = home / "CustomModels" / (c.Mesh + ".plkez");
        const auto ini = ReadModelFileIni(modelFile);
        ASSERT_TRUE(ini.has_value()) << modelFile;
        const auto model = ReadModel(*ini, modelFile);
        ASSERT_NE(model, nullptr);

        const std::string projectFile = (work / (c.Mesh + "SkinsTest.plk")).string();
        ASSERT_EQ(Cli({"new", projectFile, "--model", c.Mesh}).Code, 0);
        std::vector<std::string> import = {"import", projectFile};
        for (const std::string& name : ImagesFor(*model)) {
            WriteImage(work, name);
            import.push_back((work / (name + ".bmp")).string());
        }
        const CliResult imported = Cli(import);
        ASSERT_EQ(imported.Code, 0) << imported.Err;
        EXPECT_EQ(imported.Out.find("Skipped"), std::string::npos) << imported.Out;
        const CliResult check = Cli({"check", projectFile});
        EXPECT_EQ(check.Code, 0) << check.Out;
        const CliResult compiled = Cli({"compile", projectFile});
        ASSERT_EQ(compiled.Code, 0) << compiled.Err;

        const CliResult checked = Cli({"game-check", projectFile, "--json"});
        EXPECT_EQ(checked.Code, 0) << checked.Out;
        const auto json = test::ParseOutput<nlohmann::json>(checked);
        ASSERT_EQ(json["Skins"].size(), 1u) << checked.Out;
        std::set<std::string> notes;
        for (const auto& message : json["Messages"]) {
            EXPECT_EQ(message["Level"], "note") << message["Text"];
            notes.insert(message["Entry"].get<std::string>());
        }
        EXPECT_EQ(notes, c.Notes);
        ASSERT_FALSE(json["Loads"].empty());
        for (const auto& load : json["Loads"]) {
            EXPECT_TRUE(load["Found"].get<bool>()) << load.dump();
        }
        // The summary, kept in the test report (--gtest_output=xml).
        const CliResult text = Cli({"game-check", projectFile});
        const std::size_t last = text.Out.rfind("The game lists");
        ::testing::Test::RecordProperty(
            c.ClassName, last == std::string::npos ? text.Out : text.Out.substr(last));

        // The compiled package opened as a project and compiled again.
        const std::string package = c.Mesh + "SkinsTest";
        ExpectRoundTrip(work / (package + ".utx"), work / (package + ".int"), c, json, {});
    }

    // new --from-package of the package, compile, and the same pixels and
    // game in the result; the textures that fit nowhere are the expected ones.
    void ExpectRoundTrip(const std::filesystem::path& utx, const std::filesystem::path& intFile,
                         const ClassCase& c, const nlohmann::json& originalCheck,
                         const std::set<std::string>& notPlaced) {
        const std::string again = c.Mesh + "SkinsAgain";
        const std::filesystem::path folder = reopened / c.Mesh;
        std::filesystem::create_directories(folder);
        const std::filesystem::path project = folder / (again + ".plk");
        const CliResult opened = Cli({"new", project.string(), "--from-package", utx.string(),
                                      "--int", intFile.string(), "--model", c.Mesh});
        ASSERT_EQ(opened.Code, 0) << opened.Err << opened.Out;
        std::set<std::string> skipped;
        const std::size_t list = opened.Out.find("Not in the tree");
        if (list != std::string::npos) {
            std::istringstream lines(opened.Out.substr(list));
            std::string line;
            std::getline(lines, line);
            while (std::getline(lines, line) && line.starts_with("  ")) {
                skipped.insert(line.substr(2, line.find(' ', 2) - 2));
            }
        }
        EXPECT_EQ(skipped, notPlaced) << opened.Out;
        // --yes: a skin the pack left without a portrait stays without one.
        const CliResult compiled = Cli({"compile", project.string(), "--yes"});
        ASSERT_EQ(compiled.Code, 0) << compiled.Err << compiled.Out;
        const CliResult checked = Cli({"game-check", project.string(), "--json"});
        const auto againCheck = test::ParseOutput<nlohmann::json>(checked);
        const auto before = test::P8TexturesOf(utx);
        const auto after = test::P8TexturesOf(folder / (again + ".utx"));
        EXPECT_EQ(test::ExpectSamePixels(before, after) + notPlaced.size(), before.size());
        test::ExpectSameGame(originalCheck, utx.stem().string(), before, againCheck, again, after);
    }

    test::TempDir home;
    test::TempDir game;
    test::TempDir work;
    test::TempDir reopened;
};

class GameAgreesStock : public GameAgreesTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(GameAgreesStock, EverySkinFaceAndTeamLoadIsFound) {
    const ClassCase& c = GetParam();
    WriteClassPackage(game, c);
    ExpectTheGameAgrees(game / (c.ClassName + "Pack.int"), c);
}

std::set<std::string> Server(const std::string& mesh) {
    return {mesh + "SkinsTest"};
}

INSTANTIATE_TEST_SUITE_P(
    Classes, GameAgreesStock,
    ::testing::Values(
        ClassCase{"TMale1", "Commando", {0, 1, 2, 3}, true, Server("Commando")},
        ClassCase{"TMale2", "Soldier", {0, 1, 2, 3}, true, Server("Soldier")},
        ClassCase{"TFemale1", "FCommando", {0, 1, 2}, true, Server("FCommando")},
        ClassCase{"TFemale2", "SGirl", {0, 1, 2, 3}, true, Server("SGirl")},
        // The hybrid's mesh draws no slot 0, which the game loads all the same.
        ClassCase{"TSkaarj", "TSkM", {1, 2, 3}, true, Server("TSkM")},
        ClassCase{
            "TBoss", "Boss", {0, 1, 2, 3}, true, {"TBoss", "BossSkinsTest", "BossSkinsTest.abcd"}},
        ClassCase{
            "TNali", "tnalimesh", {0}, false, {"TNaliMeshSkins.T_nali_", "tnalimeshSkinsTest"}},
        ClassCase{
            "TCow", "TCowMesh", {1, 2}, false, {"TCowMeshSkins.T_cow_", "TCowMeshSkinsTest"}}),
    PrintCase);

// The bonus pack's own classes, read from the real packages.
TEST_F(GameAgreesTest, TheBonusPackClasses) {
    if (test::SharedTestData().empty()) {
        GTEST_SKIP() << test::MissingSharedData();
    }
    for (const char* file : {"multimesh.int", "MultiMesh.u", "epiccustommodels.u"}) {
        std::filesystem::copy_file(test::SharedTestData() / "playermesh" / file, game / file);
    }
    const std::vector<ClassCase> cases = {
        {"TSkaarj", "TSkM", {}, true, Server("TSkM")},
        {"tnali", "tnalimesh", {}, false, {"TNaliMeshSkins.T_nali_", "tnalimeshSkinsTest"}},
        {"tcow", "TCowMesh", {}, false, {"TCowMeshSkins.T_cow_", "TCowMeshSkinsTest"}},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.ClassName);
        ExpectTheGameAgrees(game / "multimesh.int", c);
    }
}

// The game's own skin packs opened as projects and compiled again.
TEST_F(GameAgreesTest, StockPacksComeBackWithTheSamePixelsAndGame) {
    if (const std::string missing = test::MissingSharedData(
            {"playermesh/multimesh.int", "playermesh/MultiMesh.u", "playermesh/epiccustommodels.u",
             "playermesh/tcowmeshskins.utx", "playermesh/tnalimeshskins.utx", "utx/BossSkins.utx"});
        !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::filesystem::path data = test::SharedTestData();
    for (const char* file : {"multimesh.int", "MultiMesh.u", "epiccustommodels.u"}) {
        std::filesystem::copy_file(data / "playermesh" / file, game / file);
    }
    const ClassCase boss{"TBoss", "Boss", {0, 1, 2, 3}, true, {}};
    WriteClassPackage(game, boss);
    struct Pack {
        std::filesystem::path Int; // the class's
        ClassCase Class;
        std::filesystem::path Package;
        std::set<std::string> NotPlaced; // the class's own team textures and portrait
    };
    const std::vector<Pack> packs = {
        {game / "multimesh.int",
         {"tcow", "TCowMesh", {}, false, {}},
         data / "playermesh/tcowmeshskins.utx",
         {"T_cow_0", "T_cow_1", "T_cow_2", "T_cow_3", "COW-face", "cowpack"}},
        {game / "multimesh.int",
         {"tnali", "tnalimesh", {}, false, {}},
         data / "playermesh/tnalimeshskins.utx",
         {"T_Nali_0", "T_Nali_1", "T_Nali_2", "T_Nali_3", "nali-face"}},
        {game / "TBossPack.int", boss, data / "utx/BossSkins.utx", {}},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.Package.filename().string());
        ASSERT_EQ(
            Cli({"make-model", pack.Int.string(), "--class", pack.Class.ClassName, "--yes"}).Code,
            0);
        std::filesystem::path intFile = pack.Package;
        intFile.replace_extension(".int");
        const CliResult checked = Cli({"game-check", "--package", pack.Package.string(), "--class",
                                       pack.Class.Mesh, "--json"});
        ExpectRoundTrip(pack.Package, intFile, pack.Class,
                        test::ParseOutput<nlohmann::json>(checked), pack.NotPlaced);
    }
}

} // namespace
} // namespace pellisca
