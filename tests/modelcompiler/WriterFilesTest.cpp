/*
 * Writes model extensions into a temporary home folder and checks both the files on disk and the
 * model that the catalog loads back from them. The fixture supplies a small model, the writer's
 * input, a prompt with scripted answers and a list that collects status texts. The tests cover
 * plain and packed output, the overwrite question, failed writes and refused names, and end with
 * the external compile, which adjusts materials and writes a mesh file as well. Answers must be
 * set before the call that asks, and the prompt log and statuses pile up within a test until
 * cleared.
 */
#include "ModelExtensionTestModels.h"
#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "modelcompiler/AdjustMaterials.h"
#include "modelcompiler/ExternalModelCompile.h"
#include "modelcompiler/ModelExtensionWriter.h"
#include "models/ModelCatalog.h"
#include "models/WireBitmap.h"
#include "platform/AtomicFile.h"
#include "platform/BmpCodec.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace pellisca::test {
namespace {

// googletest makes a new fixture for each test, so the home folder, the prompt and the statuses
// start fresh. Loops inside one test must reset them by hand.
class WriterFiles : public ::testing::Test {
protected:
    // Points the global home folder at the temporary one, so that code looking it up there agrees
    // with the Home passed in Input.
    void SetUp() override { HomeFolder::Set(home.Path()); }

    // The slots count from 0 while sections count from 1: face slot 1 becomes section 2, and team
    // slots 0 and 2 become sections 1 and 3.
    ModelExtensionInput Input(bool compression) {
        ModelExtensionInput input;
        input.DisplayName = "Trooper";
        input.Source = ModelSourceKind::PackageMesh;
        input.BaseName = "Trooper";
        input.PackageName = "TrooperPkg";
        input.MeshName = "Trooper";
        input.FaceSlot = 1;
        input.TeamSlot1 = 0;
        input.TeamSlot2 = 2;
        input.UseCompression = compression;
        input.Home = home.Path();
        // Captures the fixture, so the input must not outlive the test that made it.
        input.Status = [this](const std::string& text) { statuses.push_back(text); };
        return input;
    }
    // Materials 0 and 2 have triangles, 1 has none.
    TObjeto3D Model() {
        // The number beside a name is the material's flags; the 2 on SKIN1 is what comes back as
        // Masked. The second list gives one material index per triangle, three triangles in all.
        return ModelWithMaterials({{"SKIN0", 0}, {"SKIN1", 2}, {"SKIN2", 0}}, {0, 2, 2});
    }
    // Loads from disk at each call, so it shows what the folder holds now and not what the writer
    // reported. The current model is needed for the call and then dropped.
    std::vector<std::unique_ptr<TModelo>> Catalog() {
        std::vector<std::unique_ptr<TModelo>> models;
        TModelo current;
        LoadModelCatalog(models, current, {home.Path(), false});
        return models;
    }
    // Sorted, because directory iteration has no fixed order and the tests compare whole lists.
    // Folders are listed along with files, and a missing CustomModels makes the iterator throw.
    std::vector<std::string> CustomFiles() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home / "CustomModels")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path Custom(const std::string& name) { return home / "CustomModels" / name; }

    TempDir home;
    RecordingPrompt prompt;
    std::vector<std::string> statuses;
};

// Shared by the plain and the packed test, so both forms must load as the same model. An ASSERT
// here leaves only this function; it keeps the loop below from indexing parts that are not there.
void ExpectTrooperModel(const TModelo& model) {
    EXPECT_EQ(model.Name, "Trooper");
    EXPECT_EQ(model.Prefix, "Trooper");
    EXPECT_TRUE(model.GameIsUT);
    EXPECT_EQ(model.Mesh, "TrooperPkg.Trooper");
    // Standing up, facing the camera; 60 units wide and 8 high, so the
    // width of a 4:3 view limits the scale: 80 % of 2133.33 over 60.
    EXPECT_NEAR(model.ScaleX, 28.44444f, 1e-4f);
    // One scale serves all three axes, so the shape is not stretched; exact equality holds because
    // the value is the same, not computed again.
    EXPECT_EQ(model.ScaleY, model.ScaleX);
    EXPECT_EQ(model.ScaleZ, model.ScaleX);
    EXPECT_EQ(model.Pitch, -90.0f);
    EXPECT_EQ(model.Roll, 0.0f);
    EXPECT_EQ(model.Turn, -90.0f);
    // The offsets are the scale times 10, -8 and -10: 28.4444 * 10 = 284.444 and 28.4444 * -8 =
    // -227.556.
    EXPECT_NEAR(model.OffsetX, 284.444f, 1e-3f);
    EXPECT_NEAR(model.OffsetY, -227.556f, 1e-3f);
    EXPECT_NEAR(model.OffsetZ, -284.444f, 1e-3f);
    EXPECT_TRUE(model.GameHanded);
    EXPECT_FALSE(model.MirrorX);
    EXPECT_EQ(model.TalkTextureIndex, 5);
    ASSERT_EQ(model.Presets.size(), 3u);
    EXPECT_EQ(model.Presets[0], (TCameraPreset{"Front", 0, 0, 2000, 0, 0, 0}));
    EXPECT_EQ(model.Presets[1], (TCameraPreset{"Back", 0, 0, -2000, 0, 0, 0}));
    EXPECT_EQ(model.Presets[2].Name, "Face");
    ASSERT_EQ(model.Parts.size(), 4u);
    struct Expected {
        const char* Name;
        std::uint32_t Flags;
        int Side;
        bool Wire;
    };
    // The low bits of Flags carry the section number, the rest are marks. SKIN1 has no triangles
    // and so no wire, yet it stays a section and keeps its number, which is why the wires are 1
    // and 3. The talk texture comes last, as section 5 to match TalkTextureIndex, with sides of
    // 64.
    const Expected expected[] = {
        {"SKIN0", 1 | SectionFlag::Team, 256, true},
        {"SKIN1", 2 | SectionFlag::Face | SectionFlag::Masked, 256, false},
        {"SKIN2", 3 | SectionFlag::Team, 256, true},
        {"Talk Texture",
         5 | SectionFlag::Face | SectionFlag::OneMipMap | SectionFlag::LODSetWorld |
             SectionFlag::TalkTexture,
         64, false},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& item = model.Parts[k];
        EXPECT_EQ(item.Name, expected[k].Name);
        EXPECT_EQ(item.Part.Flags, expected[k].Flags) << item.Name;
        EXPECT_EQ(item.Part.Width, expected[k].Side) << item.Name;
        EXPECT_EQ(item.Part.Height, expected[k].Side) << item.Name;
        EXPECT_EQ(item.Part.FormatNoTeamNoFace, "%SKIN%%SECTION%") << item.Name;
        EXPECT_EQ(item.Part.FormatTeamFace, "%SKIN%%SECTION%T_%TEAM%%FACE%") << item.Name;
        EXPECT_EQ(item.Part.Wire != nullptr, expected[k].Wire) << item.Name;
        if (item.Part.Wire) {
            // Corner (0.1, 0.9) maps to 0.1 * 256 = 25.6 across and, with v turned over, (1 - 0.9)
            // * 256 = 25.6 down, both cut to 25. Rows hold three bytes per pixel, hence 25 * 3.
            // The lines are 255 on a ground of 128.
            const auto& wire = *item.Part.Wire;
            ASSERT_EQ(wire.Width(), 256);
            ASSERT_EQ(wire.Height(), 256);
            ASSERT_EQ(wire.BitsPerPixel(), 24);
            // The triangles' corner (0.1, 0.9) lies at pixel (25, 25).
            EXPECT_EQ(wire.Row(25)[25 * 3], 255) << item.Name;
            EXPECT_EQ(wire.Row(0)[0], 128) << item.Name;
        }
    }
    EXPECT_TRUE(model.HasMasked);
}

TEST_F(WriterFiles, PlainModelReadsBackThroughTheCatalog) {
    auto result = WriteModelExtension(Model(), Input(false), prompt);
    EXPECT_EQ(CustomFiles(),
              (std::vector<std::string>{"Trooper.plke", "TrooperWire1.bmp", "TrooperWire3.bmp"}))
        << "the material without triangles gets no wire";
    // The order matters here, unlike in the sorted folder list: the wires are written first and
    // the model file last.
    EXPECT_EQ(result.FilesWritten,
              (std::vector<std::filesystem::path>{
                  Custom("TrooperWire1.bmp"), Custom("TrooperWire3.bmp"), Custom("Trooper.plke")}));
    EXPECT_EQ(result.ModelFile, Custom("Trooper.plke"));
    EXPECT_TRUE(result.ModelFileWritten);
    EXPECT_TRUE(prompt.Log.empty());
    EXPECT_EQ(statuses, (std::vector<std::string>{"Creating wire bitmap files",
                                                  "Creating model extension file"}));
    const std::string head = "[Model]\r\nFormatVersion=2\r\nName=Trooper\r\n";
    EXPECT_EQ(ReadText(Custom("Trooper.plke")).substr(0, head.size()), head) << "lines end in CRLF";

    auto bmp = LoadBmpFile(Custom("TrooperWire1.bmp"));
    EXPECT_EQ(bmp.BitsPerPixel(), 8) << "a 16-colour file reads as indexed";
    // Byte 28 of a BMP file is the low byte of its bit count: 14 bytes of file header, then 14
    // into the info header. The loader widens 4 bits to 8, so the depth on disk shows only in the
    // raw bytes.
    auto bytes = ReadFileBytes(Custom("TrooperWire1.bmp"));
    EXPECT_EQ(bytes[28], 4) << "4 bits per pixel";

    auto models = Catalog();
    ASSERT_EQ(models.size(), 1u);
    ExpectTrooperModel(*models[0]);
}

TEST_F(WriterFiles, PackedModelHoldsTheFileAndWiresAndLeavesNoPlainFiles) {
    // An older plain model of the same name is replaced after a Yes.
    home.Write("CustomModels/trooper.PLKE", "[Model]\r\nPrefix=Old\r\n");
    home.Write("CustomModels/TrooperWire3.bmp", "old");
    prompt.Answers = {true};
    auto result = WriteModelExtension(Model(), Input(true), prompt);
    // One question covers the whole replacement, though both a model file and a wire are in the
    // way. The old name differs in case and extension and still counts as the same model.
    EXPECT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(CustomFiles(), (std::vector<std::string>{"Trooper.plkez"}));
    EXPECT_EQ(result.FilesWritten, (std::vector<std::filesystem::path>{Custom("Trooper.plkez")}));
    EXPECT_EQ(result.ModelFile, Custom("Trooper.plkez"));
    // Sorted so that the order of entries inside the archive does not matter.
    auto entries = ZipArchive::List(Custom("Trooper.plkez"));
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Trooper.plke", "TrooperWire1.bmp", "TrooperWire3.bmp"}));

    auto models = Catalog();
    ASSERT_EQ(models.size(), 1u);
    ExpectTrooperModel(*models[0]);
    EXPECT_EQ(models[0]->Location, "CustomModels/Trooper.plkez|Model");

    // A second compile replaces the archive.
    auto input = Input(true);
    input.DisplayName = "Trooper Two";
    // The archive from the first compile now exists, so this call asks again and needs an answer
    // of its own.
    prompt.Answers = {true};
    WriteModelExtension(Model(), input, prompt);
    EXPECT_EQ(Catalog().at(0)->Name, "Trooper Two");
}

// Plain or packed, an existing model is replaced only after a Yes; a No
// leaves every file of the folder as it was, wire bitmaps included.
TEST_F(WriterFiles, OverwriteQuestionForAnExistingModelFile) {
    struct Case {
        bool Compression;
        const char* Existing; // the model file there before
        bool Yes;
    };
    // The rows pair plain and packed output with an existing file of the same form, with a plain
    // file in the way of a packed one, and with names that differ only in case. The last row has a
    // plain write meet TROOPER.plke and ask about it too.
    const Case cases[] = {
        {false, "Trooper.plke", false}, {false, "Trooper.plke", true},
        {true, "Trooper.plkez", false}, {true, "Trooper.plkez", true},
        {true, "trooper.PLKE", false},  {true, "trooper.PLKE", true},
        {false, "TROOPER.plke", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Existing) + (c.Compression ? " packed" : " plain") +
                     (c.Yes ? " yes" : " no"));
        // Each row starts from an empty folder, or the files of the row before would raise
        // questions of their own.
        std::filesystem::remove_all(home / "CustomModels");
        home.Write(std::string("CustomModels/") + c.Existing, "[Model]\r\nPrefix=Old\r\n");
        home.Write("CustomModels/TrooperWire1.bmp", "old wire");
        // Names and contents together, so that a file added, removed or rewritten after a No makes
        // the maps differ.
        std::map<std::string, std::string> before;
        for (const std::string& name : CustomFiles()) {
            before[name] = ReadText(Custom(name));
        }
        prompt.Log.clear();
        prompt.Answers = {c.Yes};
        statuses.clear();
        auto result = WriteModelExtension(Model(), Input(c.Compression), prompt);
        ASSERT_EQ(prompt.Log.size(), 1u);
        EXPECT_EQ(prompt.Log[0].Kind, "ask");
        EXPECT_EQ(prompt.Log[0].Caption, "Warning");
        EXPECT_EQ(prompt.Log[0].Text, "The PLKE file already exists, overwrite?");
        EXPECT_EQ(result.ModelFileWritten, c.Yes);
        if (!c.Yes) {
            // After a No the result names the file that is there, in its own spelling, and no
            // status was sent: the question comes before any step of the work.
            EXPECT_EQ(result.ModelFile, Custom(c.Existing));
            EXPECT_TRUE(result.FilesWritten.empty());
            EXPECT_TRUE(statuses.empty());
            std::map<std::string, std::string> after;
            for (const std::string& name : CustomFiles()) {
                after[name] = ReadText(Custom(name));
            }
            EXPECT_EQ(after, before);
            continue;
        }
        // Packed output takes the archive's name and clears away the plain model and its wires.
        // Plain output leaves the model file with both wires beside it, the old wire 1 replaced.
        EXPECT_EQ(result.ModelFile, Custom(c.Compression ? "Trooper.plkez" : c.Existing));
        const std::vector<std::string> files =
            c.Compression
                ? std::vector<std::string>{"Trooper.plkez"}
                : std::vector<std::string>{c.Existing, "TrooperWire1.bmp", "TrooperWire3.bmp"};
        EXPECT_EQ(CustomFiles(), files);
        ASSERT_EQ(Catalog().size(), 1u);
        EXPECT_EQ(Catalog().at(0)->Prefix, "Trooper");
    }
}

// Wire 1 comes before wire 3, so the failure strikes when the first file has already had its turn.
// Its old content must still be there afterwards, and no model file may appear.
TEST_F(WriterFiles, AFailedWriteLeavesTheFolderAsItWas) {
    // A folder where the second wire should go makes its write fail.
    std::filesystem::create_directories(Custom("TrooperWire3.bmp"));
    home.Write("CustomModels/TrooperWire1.bmp", "old wire");
    EXPECT_THROW(WriteModelExtension(Model(), Input(false), prompt), PelliscaError);
    EXPECT_EQ(ReadText(Custom("TrooperWire1.bmp")), "old wire");
    EXPECT_FALSE(std::filesystem::exists(Custom("Trooper.plke")));
    EXPECT_EQ(CustomFiles(), (std::vector<std::string>{"TrooperWire1.bmp", "TrooperWire3.bmp"}));

    // Now the archive's own place is taken by a folder. The plain wires, which a packed write
    // removes when it succeeds, must survive when it fails.
    std::filesystem::create_directories(Custom("Trooper.plkez"));
    EXPECT_THROW(WriteModelExtension(Model(), Input(true), prompt), PelliscaError);
    EXPECT_EQ(ReadText(Custom("TrooperWire1.bmp")), "old wire");
    EXPECT_EQ(CustomFiles(),
              (std::vector<std::string>{"Trooper.plkez", "TrooperWire1.bmp", "TrooperWire3.bmp"}));
}

// An empty name, the parent folder, both path separators, a drive colon and a line break. The
// refusal comes before anything is created: even CustomModels must not exist. That is tested with
// exists, as CustomFiles would throw on a missing folder.
TEST_F(WriterFiles, BaseNamesThatCannotNameFilesAreRefused) {
    for (const char* base : {"", "..", "a/b", "a\\b", "C:x", "a\nb"}) {
        auto input = Input(true);
        input.BaseName = base;
        EXPECT_THROW(WriteModelExtension(Model(), input, prompt), PelliscaError) << base;
    }
    EXPECT_FALSE(std::filesystem::exists(home / "CustomModels"));
}

// Three materials go in and one section comes out beside the talk texture: the two named SKIN1 end
// as a single part, and the weapon gets a note instead. The adjusted SKIN1 is section 2, so its
// wire is BoxWire2.
TEST_F(WriterFiles, ExternalCompileOfThePartsTableInItsOrder) {
    auto objeto =
        ModelWithMaterials({{"SKIN1", 0}, {"SKIN1.TWOS", 0}, {"SKIN2.WEAP", 0}}, {0, 1, 2});
    auto list = BuildMaterialsList(objeto);
    auto input = Input(false);
    input.Source = ModelSourceKind::Unreal3D;
    input.BaseName = "Box";
    input.TeamFormat = "ignored";
    auto result = CompileExternalModel(objeto, list, input, prompt);
    EXPECT_EQ(statuses.front(), "Compiling");
    EXPECT_EQ(statuses[1], "Adjusting materials");
    EXPECT_EQ(statuses[2], "Creating mesh file");
    EXPECT_EQ(CustomFiles(), (std::vector<std::string>{"Box.plke", "Box.plkm", "BoxWire2.bmp"}));
    EXPECT_EQ(result.Notes,
              (std::vector<std::string>{"Material 2 (SKIN2) is a weapon: no section."}));
    auto models = Catalog();
    ASSERT_EQ(models.size(), 1u);
    const auto& model = *models[0];
    // Only the tail is compared, so the temporary home folder does not matter.
    EXPECT_TRUE(EndsWithText(model.File3D, "CustomModels/Box.plkm")) << model.File3D;
    // The Unreal 3D reader's up is -x: rolled up, facing the camera.
    EXPECT_EQ(model.Pitch, 0.0f);
    EXPECT_EQ(model.Roll, -90.0f);
    EXPECT_EQ(model.Turn, 0.0f);
    ASSERT_EQ(model.Parts.size(), 2u);
    EXPECT_EQ(model.Parts[0].Name, "SKIN1");
    EXPECT_EQ(model.Parts[0].Part.Flags, 2 | SectionFlag::Face | SectionFlag::Team);
    EXPECT_EQ(model.Parts[1].Part.SectionNumber(), 5);
    EXPECT_TRUE(model.Parts[1].Part.Has(SectionFlag::TalkTexture));

    // Painter3D's materials are its quadrants, kept as read.
    statuses.clear();
    auto painter = ModelWithMaterials({{"SKIN1", 0}, {"SKIN2", 0}}, {0, 1});
    input.Source = ModelSourceKind::Painter3D;
    // A new base name keeps this compile clear of the Box files and of the overwrite question.
    input.BaseName = "Quad";
    CompileExternalModel(painter, BuildMaterialsList(painter), input, prompt);
    EXPECT_EQ(statuses.front(), "Compiling");
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Adjusting materials"), 0);
    // Name and flags must be the same after the compile as before it. SKIN1 stays the first
    // material here, so its wire is number 1, where the adjusted model above gave number 2.
    EXPECT_EQ(MaterialTexts(painter), (std::vector<std::string>{"SKIN1:0", "SKIN2:0"}));
    EXPECT_TRUE(std::filesystem::exists(Custom("QuadWire1.bmp")));
}

} // namespace
} // namespace pellisca::test
