#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/ExternalModel.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "models/ModelCatalog.h"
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
    void SetUp() override {
        if (SharedTestData().empty()) {
            GTEST_SKIP() << "no shared test data (PELLISCA_SHARED/testdata)";
        }
        source = SharedTestData() / "meshsrc";
        HomeFolder::Set(home.Path());
    }
    TModelo Compile(const std::string& file, const std::vector<std::string>& order = {}) {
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
        LoadModelCatalog(models, current, {home.Path(), false});
        EXPECT_EQ(models.size(), 1u);
        return models.empty() ? TModelo() : *models.back();
    }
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
    // Its materials: SKIN0, SKIN3, SKIN1, SKIN2, SKIN3.WEAP.
    auto model = Compile("Commando_d.3d");
    EXPECT_EQ(Parts(model),
              (std::vector<std::string>{"1 SKIN0 wire", "2 SKIN3 wire", "3 SKIN1 wire",
                                        "4 SKIN2 wire", "5 Talk Texture"}));
    EXPECT_TRUE(result.Notes.empty());
    EXPECT_FLOAT_EQ(model.Pitch, 90.0f);

    // The up and down buttons' order, by name.
    model = Compile("Commando_d.3d", {"SKIN0", "SKIN1", "SKIN2", "SKIN3"});
    EXPECT_EQ(Parts(model),
              (std::vector<std::string>{"1 SKIN0 wire", "2 SKIN1 wire", "3 SKIN2 wire",
                                        "4 SKIN3 wire", "5 Talk Texture"}));
    auto entries = ZipArchive::List(result.ModelFile);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Commando.plke", "Commando.plkm",
                                                 "CommandoWire1.bmp", "CommandoWire2.bmp",
                                                 "CommandoWire3.bmp", "CommandoWire4.bmp"}));
}

TEST_F(WriterRealModels, EveryReaderKindGivesAModelWithItsPitch) {
    struct Case {
        const char* File;
        const char* Part;
        float Pitch;
    };
    const Case cases[] = {
        {"mar_rifle.3ds", "2 MAT1 wire", 90},   {"test1.3ds", "2 2 - DEFAULT wire", 90},
        {"jeep1.ms3d", "2 MATERIAL01 wire", 0}, {"box_d.3d", "2 SKIN1 wire", 90},
        {"mar_rifle_d.3d", "2 SKIN1 wire", 90},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(home / "CustomModels");
        auto model = Compile(c.File);
        EXPECT_EQ(Parts(model), (std::vector<std::string>{c.Part, "5 Talk Texture"})) << c.File;
        EXPECT_FLOAT_EQ(model.Pitch, c.Pitch) << c.File;
        EXPECT_FLOAT_EQ(model.ScaleX, 1.0f) << c.File;
    }
}

} // namespace
} // namespace pellisca::test
