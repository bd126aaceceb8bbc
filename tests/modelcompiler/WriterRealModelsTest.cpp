/*
 * Compiles real model files of the shared test data into packed model extensions and checks what
 * the catalog then reads from them. Compile takes a file through the whole path: file information,
 * mesh, materials list, its order, the archive, and a catalog load from the home folder. It
 * returns the model read back and leaves the compile's own outcome in the result field, so a test
 * can look at both. Home folder and prompt are shared by the compiles of one test, so leftovers
 * and queued answers carry over from one to the next.
 */
#include "fixtures/RecordingPrompt.h"
#include "fixtures/SkipReasons.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "models/ModelCatalog.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// The model files of the shared test data compiled packed, in the materials
// list's order or the one given, and read back through the catalog.
class WriterRealModels : public ::testing::Test {
protected:
    // A skip leaves SetUp at once and keeps the test body from running, so source and the home
    // folder need no value without the data.
    void SetUp() override {
        if (SharedTestData().empty()) {
            GTEST_SKIP() << MissingSharedData();
        }
        source = SharedTestData() / "meshsrc";
        HomeFolder::Set(home.Path());
    }
    TModelo Compile(const std::string& file, const std::vector<std::string>& order = {}) {
        // An absolute file replaces source in the path join, which is how a test can compile a
        // changed copy kept in another folder.
        auto info = ReadExternalModelInformation(source / file, prompt);
        TObjeto3D objeto;
        ReadExternalMesh(info, 0, objeto, prompt);
        auto list = BuildMaterialsList(objeto);
        OrderMaterialsList(list, order);
        ModelExtensionInput input;
        input.Source = info.Kind;
        input.BaseName = ExternalModelBaseName(info);
        input.DisplayName = input.BaseName;
        input.Home = home.Path();
        result = CompileExternalModel(objeto, list, input, prompt);
        std::vector<std::unique_ptr<TModelo>> models;
        TModelo current;
        // The false asks for a load that does not update the model files, so the archive is read
        // as the compile left it.
        LoadModelCatalog(models, current, {home.Path(), false});
        EXPECT_EQ(models.size(), 1u);
        // EXPECT lets the function go on after a wrong count, so the empty list needs its own
        // answer here; back() on it would be undefined.
        return models.empty() ? TModelo() : *models.back();
    }
    // Turns a part into text such as "2 SKIN1 wire": section number, name, and the suffix when a
    // wire bitmap is there. One list comparison then checks numbers, names, order and wires
    // together.
    static std::vector<std::string> Parts(const TModelo& model) {
        std::vector<std::string> names;
        for (const auto& item : model.Parts) {
            names.push_back(std::to_string(item.Part.SectionNumber()) + " " + item.Name +
                            (item.Part.Wire ? " wire" : ""));
        }
        return names;
    }

    std::filesystem::path source;
    TempDir home;
    RecordingPrompt prompt;
    ModelExtensionResult result;
};

TEST_F(WriterRealModels, CommandoKeepsTheBodySectionBesideItsWeaponTriangle) {
    // Its materials: SKIN0, SKIN3, SKIN1, SKIN2, SKIN3.WEAP; the sections
    // follow the slots.
    auto model = Compile("Commando_d.3d");
    // Five materials give four wired sections: SKIN3.WEAP gets none of its own, and section 5 is
    // the Talk Texture, which has no wire.
    EXPECT_EQ(Parts(model),
              (std::vector<std::string>{"1 SKIN0 wire", "2 SKIN1 wire", "3 SKIN2 wire",
                                        "4 SKIN3 wire", "5 Talk Texture"}));
    EXPECT_TRUE(result.Notes.empty());

    // The up and down buttons' order, by name, over the first compile.
    prompt.Answers = {true};
    // The first archive is still in the home folder. Compile's check for a single model holds only
    // when this run replaces that archive instead of adding another.
    model = Compile("Commando_d.3d", {"SKIN0", "SKIN1", "SKIN2", "SKIN3"});
    EXPECT_EQ(Parts(model),
              (std::vector<std::string>{"1 SKIN0 wire", "2 SKIN1 wire", "3 SKIN2 wire",
                                        "4 SKIN3 wire", "5 Talk Texture"}));
    auto entries = ZipArchive::List(result.ModelFile);
    // Sorting keeps the check free of the order in which the entries were stored.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Commando.plke", "Commando.plkm",
                                                 "CommandoWire1.bmp", "CommandoWire2.bmp",
                                                 "CommandoWire3.bmp", "CommandoWire4.bmp"}));
}

// Each format's up turned up and its front to the camera, at the file's own
// proportions.
TEST_F(WriterRealModels, EveryReaderKindGivesAModelTurnedByItsFormat) {
    struct Case {
        const char* File;
        const char* Part;
        float Pitch, Roll, Turn;
    };
    // The angles go with the file extension: both .3ds files expect -90, 0, 180 and the two .3d
    // files 0, -90, 0. In "2 2 - DEFAULT wire" the first 2 is the section number and the second
    // belongs to the name.
    const Case cases[] = {
        {"mar_rifle.3ds", "2 MAT1 wire", -90, 0, 180},
        {"test1.3ds", "2 2 - DEFAULT wire", -90, 0, 180},
        {"jeep1.ms3d", "2 MATERIAL01 wire", 0, 180, 0},
        {"box_d.3d", "2 SKIN1 wire", 0, -90, 0},
        {"mar_rifle_d.3d", "2 SKIN1 wire", 0, -90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        // The model of the previous case would otherwise still be loaded, and Compile expects
        // exactly one.
        std::filesystem::remove_all(home / "CustomModels");
        auto model = Compile(c.File);
        EXPECT_EQ(Parts(model), (std::vector<std::string>{c.Part, "5 Talk Texture"}));
        EXPECT_EQ(model.Pitch, c.Pitch);
        EXPECT_EQ(model.Roll, c.Roll);
        EXPECT_EQ(model.Turn, c.Turn);
        EXPECT_GT(model.ScaleX, 0.0f);
        EXPECT_EQ(model.ScaleY, model.ScaleX);
        EXPECT_EQ(model.ScaleZ, model.ScaleX);
        EXPECT_TRUE(model.GameHanded);
    }
}

// jeep1's seven groups all use Material01. With the last group ("main",
// 1192 of its 2032 triangles) set to no material, those triangles get a
// section of their own and the rest keep theirs.
TEST_F(WriterRealModels, JeepGroupWithoutMaterialGetsItsOwnSection) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(source / "jeep1.ms3d");
    // Reads a little-endian 16-bit count: bytes 0x10 0x02 give 528. The at() calls throw past the
    // end of the data, so a wrong step ends the test instead of reading stray memory.
    auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
    };
    std::size_t at = 14;
    // Each array is a two-byte count followed by fixed-size records, so with 100 vertices the
    // offset goes from 14 to 14 + 2 + 1500 = 1516.
    at += 2 + 15 * u16(at); // vertices
    at += 2 + 70 * u16(at); // triangles
    const std::size_t groups = u16(at);
    at += 2;
    std::size_t material = 0;
    // Groups vary in length with their triangle count and have to be walked one by one. After the
    // loop, material is the offset of the last group's material byte.
    for (std::size_t g = 0; g < groups; ++g) {
        at += 1 + 32;
        at += 2 + 2 * u16(at);
        material = at++;
    }
    // Seven groups and a material index of 0 show that the walk ended on the right byte before it
    // is overwritten.
    ASSERT_EQ(groups, 7u);
    ASSERT_EQ(bytes.at(material), 0);
    bytes[material] = 0xFF;
    TempDir dir;
    const auto patched = dir.Write("jeep1.ms3d", bytes);

    // The copy keeps the name jeep1.ms3d because the archive's entries are named after the file.
    const TModelo model = Compile(patched.string());
    EXPECT_EQ(Parts(model),
              (std::vector<std::string>{"1 SKIN0 wire", "2 MATERIAL01 wire", "5 Talk Texture"}));
    EXPECT_TRUE(result.Notes.empty());
    auto entries = ZipArchive::List(result.ModelFile);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"jeep1.plke", "jeep1.plkm", "jeep1Wire1.bmp",
                                                 "jeep1Wire2.bmp"}));
}

} // namespace
} // namespace pellisca::test
