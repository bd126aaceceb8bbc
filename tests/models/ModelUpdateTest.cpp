/*
 * Loads the catalog with updating switched on, which turns plain model files into packed ones, and
 * checks that the models stay the same. A first-layout file is rewritten in the second layout,
 * while a second-layout file goes into its archive with its text untouched; files already packed
 * are left alone. The sources are deleted afterwards, so the tests take their reference from a
 * plain load or from the builder's text before the update. The tests at the end call
 * SecondLayoutText directly, to pin the keys it writes and the text it refuses.
 */
#include "CatalogFixture.h"
#include "fixtures/IniSectionNames.h"
#include "models/ModelFileWriter.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using namespace SectionFlag;

// Every field but Location and Source, parts without their wires.
void ExpectSameModel(const TModelo& a, const TModelo& b) {
    // The checks do not stop at the first difference, so one run reports all the fields that got
    // lost.
    EXPECT_EQ(a.GameIsUT, b.GameIsUT);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Prefix, b.Prefix);
    EXPECT_EQ(a.HasMasked, b.HasMasked);
    EXPECT_EQ(a.Mesh, b.Mesh);
    EXPECT_EQ(a.MirrorX, b.MirrorX);
    EXPECT_EQ(a.GameHanded, b.GameHanded);
    EXPECT_EQ(a.ScaleX, b.ScaleX);
    EXPECT_EQ(a.ScaleY, b.ScaleY);
    EXPECT_EQ(a.ScaleZ, b.ScaleZ);
    EXPECT_EQ(a.OffsetX, b.OffsetX);
    EXPECT_EQ(a.OffsetY, b.OffsetY);
    EXPECT_EQ(a.OffsetZ, b.OffsetZ);
    EXPECT_EQ(a.Pitch, b.Pitch);
    EXPECT_EQ(a.Roll, b.Roll);
    EXPECT_EQ(a.Turn, b.Turn);
    EXPECT_EQ(a.TalkTextureIndex, b.TalkTextureIndex);
    EXPECT_EQ(a.Presets, b.Presets);
    EXPECT_EQ(a.AMS, b.AMS);
    EXPECT_EQ(a.RecommendedFirstFace, b.RecommendedFirstFace);
    EXPECT_EQ(a.JustOneSkin, b.JustOneSkin);
    EXPECT_EQ(a.FirstFourCheck, b.FirstFourCheck);
    EXPECT_EQ(a.URL, b.URL);
    EXPECT_EQ(a.SDK, b.SDK);
    EXPECT_EQ(a.Author, b.Author);
    EXPECT_EQ(a.PlayerClass, b.PlayerClass);
    // The loop indexes both lists with one counter, so unequal sizes must end the function here.
    // The calling test goes on.
    ASSERT_EQ(a.Parts.size(), b.Parts.size());
    for (std::size_t i = 0; i < a.Parts.size(); ++i) {
        const auto& p = a.Parts[i];
        const auto& q = b.Parts[i];
        EXPECT_EQ(p.Name, q.Name);
        EXPECT_EQ(p.Part.Flags, q.Part.Flags) << p.Name;
        EXPECT_EQ(p.Part.Width, q.Part.Width);
        EXPECT_EQ(p.Part.Height, q.Part.Height);
        EXPECT_EQ(p.Part.FormatNoTeamNoFace, q.Part.FormatNoTeamNoFace);
        EXPECT_EQ(p.Part.FormatNoTeamFace, q.Part.FormatNoTeamFace);
        EXPECT_EQ(p.Part.FormatTeamNoFace, q.Part.FormatTeamNoFace);
        EXPECT_EQ(p.Part.FormatTeamFace, q.Part.FormatTeamFace);
        // Two loads hold separate bitmap objects, so presence is compared here and the content
        // below, and only when both sides have one.
        EXPECT_EQ(static_cast<bool>(p.Part.Wire), static_cast<bool>(q.Part.Wire)) << p.Name;
        if (p.Part.Wire && q.Part.Wire) {
            EXPECT_EQ(*p.Part.Wire, *q.Part.Wire);
        }
    }
}

class ModelUpdate : public CatalogFixture {
protected:
    // Lists what lies directly in CustomModels, sorted because the iterator's order is not fixed.
    // It shows both the archives that were made and the sources that went away.
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home / "CustomModels")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ModelUpdate, FirstLayoutFileIsRewrittenPackedAndReadsBackEqual) {
    // The values are written in ways the second layout does not use, such as the comma in 1,25,
    // the small yes and the section flags in one comma-separated line, so that the rewriting has
    // something to change.
    auto file = ModelFileBuilder()
                    .Section("ModelInfo")
                    .Key("Name", "Foo Model")
                    .Key("Prefix", "Foo")
                    .Key("Game", "DeusEx")
                    .Key("Mesh", "FooPkg.Foo")
                    .Key("3DFile", "Foo.plkm")
                    .Key("URL", "http://example.org")
                    .Key("Author", "Someone")
                    .Key("AMS", "Yes")
                    .Key("JustOneSkin", "Yes")
                    .Key("RecommendedFirstFace", "Ann")
                    .Key("ScaleX", "1,25")
                    .Key("OffsetY", "-3.5")
                    .Key("Roll", "0.1")
                    .Key("MirrorX", "Yes")
                    .Key("GameHanded", "yes")
                    .Key("TalkTextureIndex", "3")
                    .Key("Preset1", "Front;0;0;2000;0;0;0")
                    .Key("Preset2", "Back;1.25;-2;-2000;0;0;10.5")
                    .Key("FormatTeam", "%SKIN%%SECTION%Team%TEAM%")
                    .Key("Section1", "Body, TEAM, FACE, TEXTUREIS128X128")
                    .Key("Section2", "Head, MASKED, NOINT, ONEMIPMAP, LODSETWORLD")
                    .Key("Section3", "Talk, TALKTEXTURE")
                    .WritePlain(Custom("Foo.plke"));
    WriteWireBeside(file, 1, 16, 16);
    WriteWireBeside(file, 2, 8, 4, 8);
    // This is the mesh file that the 3DFile key above names.
    home.Write("CustomModels/Foo.plkm", std::string("mesh data"));
    ModelFileBuilder::SecondLayout("Other", "Other").WritePlain(Custom("Other.plke"));
    home.Write("CustomModels/NoModel.plke", std::string("[Settings]\r\nA=1\r\n"));

    // Has to run before the update, which deletes the source; it is the reference for the
    // comparison at the end.
    auto before = Load(false);
    auto updated = Load(true);

    EXPECT_EQ(Files(), (std::vector<std::string>{"Foo.plkez", "NoModel.plke", "Other.plkez"}))
        << "sources and the .plkm deleted; a file without a model is left as it is";
    auto entries = ZipArchive::List(Custom("Foo.plkez"));
    std::sort(entries.begin(), entries.end());
    // The mesh file is not taken along from the first layout: it is deleted, and the new text has
    // no 3DFile key. For a second-layout model it is packed instead.
    EXPECT_EQ(entries, (std::vector<std::string>{"Foo.plke", "FooWire1.bmp", "FooWire2.bmp"}));

    auto text = ZipArchive::ReadEntry(Custom("Foo.plkez"), "Foo.plke");
    ASSERT_TRUE(text);
    auto ini = IniFile::Parse(std::string(text->begin(), text->end()));
    EXPECT_EQ(SectionNames(ini),
              (std::vector<std::string>{"Model", "Section1", "Section2", "Section3"}));
    EXPECT_EQ(ini.ReadString("Model", "FormatVersion"), "2");
    EXPECT_EQ(ini.ReadString("Model", "Game"), "DeusEx");
    // The comma of the source has become a point. The preset numbers further down likewise get two
    // decimals, so -2 turns into -2.00.
    EXPECT_EQ(ini.ReadString("Model", "ScaleX"), "1.25");
    EXPECT_EQ(ini.ReadString("Model", "GameHanded"), "Yes");
    EXPECT_EQ(ini.ReadString("Model", "Preset2"), "Back;1.25;-2.00;-2000.00;0.00;0.00;10.50");
    EXPECT_FALSE(ini.FindSection("Model")->Find("3DFile"));
    // The number is replaced by a mark on the section itself: Section3 carries TalkTexture=Yes.
    EXPECT_FALSE(ini.FindSection("Model")->Find("TalkTextureIndex"));
    EXPECT_EQ(ini.ReadString("Section1", "Team"), "Yes");
    EXPECT_EQ(ini.ReadString("Section1", "TextureSize"), "128x128");
    // The single FormatTeam of the first layout appears here under the key for a team without a
    // face.
    EXPECT_EQ(ini.ReadString("Section1", "FormatTeamNoFace"), "%SKIN%%SECTION%Team%TEAM%");
    EXPECT_EQ(ini.ReadString("Section3", "TalkTexture"), "Yes");

    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(updated.size(), 2u);
    EXPECT_EQ(updated[0]->Location, "CustomModels/Foo.plkez|Model")
        << "the entry names where the model now lives";
    // A fresh load without updating shows what is really in the archives, apart from what the
    // updating load kept in memory.
    auto reread = Load(false);
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0]->Location, "CustomModels/Foo.plkez|Model");
    EXPECT_TRUE(reread[0]->GameHanded);
    // Equal fields on both sides mean that the change of layout lost nothing the reader takes from
    // the file.
    ExpectSameModel(*before[0], *reread[0]);
    ExpectSameModel(*before[1], *reread[1]);
    EXPECT_EQ(reread[0]->Parts[1].Part.Wire->BitsPerPixel(), 24);
}

TEST_F(ModelUpdate, ModelSectionInAnyCaseIsPackedUnchanged) {
    auto builder = ModelFileBuilder()
                       .Section("MODEL")
                       .Key("Prefix", "Foo")
                       .Key("FormatVersion", "2")
                       .Key("Comment", "kept");
    builder.Part(1, "Body").Part(2, "Head");
    auto file = builder.WritePlain(Custom("Foo.plke"));
    // Only section 2 gets a bitmap, so a wire packed under the wrong number would turn up at
    // section 1.
    WriteWireBeside(file, 2, 4, 4);
    home.Write("CustomModels/Foo.plkm", std::string("kept too"));
    auto models = Load(true);
    ASSERT_EQ(models.size(), 1u);
    // The Location repeats the section's name as the file spells it.
    EXPECT_EQ(models[0]->Location, "CustomModels/Foo.plkez|MODEL");
    // No 3DFile key names the mesh file, so it is neither packed nor deleted, although it shares
    // the model's base name.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Foo.plkez", "Foo.plkm"}));
    auto text = ZipArchive::ReadEntry(Custom("Foo.plkez"), "Foo.plke");
    ASSERT_TRUE(text);
    // The comparison covers the whole text, so the unknown Comment key and the capitals of MODEL
    // must survive. Parsing and writing the model again would lose them.
    EXPECT_EQ(std::string(text->begin(), text->end()), builder.Text());
    auto reread = Load(false);
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_FALSE(reread[0]->Parts[0].Part.Wire);
    EXPECT_TRUE(reread[0]->Parts[1].Part.Wire);
}

// A plain model made from a model file goes into its archive with the mesh
// file its 3DFile names; a .plkm it does not name stays where it is.
TEST_F(ModelUpdate, MeshFileTheModelNamesIsPackedWithIt) {
    auto builder = ModelFileBuilder::SecondLayout("Foo", "Foo").Key("3DFile", "Foo.plkm");
    builder.Part(1, "Body");
    builder.WritePlain(Custom("Foo.plke"));
    // The letter case differs from that in the 3DFile key, so on a file system that tells case
    // apart an exact lookup would not find the file.
    home.Write("CustomModels/FOO.PLKM", std::string("the mesh"));
    home.Write("CustomModels/Other.plkm", std::string("not named"));
    auto models = Load(true);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->Location, "CustomModels/Foo.plkez|Model");
    // The packed mesh file is gone from the folder; the other .plkm is still there.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Foo.plkez", "Other.plkm"}));
    auto mesh = ZipArchive::ReadEntry(Custom("Foo.plkez"), "Foo.plkm");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(std::string(mesh->begin(), mesh->end()), "the mesh");
}

TEST_F(ModelUpdate, PackedFilesAreLeftAsTheyAre) {
    // The first layout is chosen because a plain file with it would be rewritten, so unchanged
    // bytes show that being packed is what protects it.
    auto archive = ModelFileBuilder::FirstLayout("Foo", "Foo")
                       .Key("Section1", "Body")
                       .WritePacked(Custom("Foo.plkez"));
    auto before = ReadText(archive);
    Load(true);
    EXPECT_EQ(ReadText(archive), before);
}

TEST(ModelFileWriter, SecondLayoutPartKeys) {
    TModelo model;
    model.Name = "N";
    model.Prefix = "P";
    model.Presets.push_back({"Front", 0, 0, 2000, 0, 0, 0});
    // The section number is kept in the same value as the flags, so 7 combined with them must come
    // out as [Section7].
    model.AddPart("All",
                  7 | Team | TeamNeed | Face | DefaultNeed | TeamFaceNeed | Translucent |
                      CannotResample,
                  64, 32, "a", "b", "c", "d");
    auto ini = IniFile::Parse(SecondLayoutText(model, ""));
    const IniSection* section = ini.FindSection("Section7");
    ASSERT_NE(section, nullptr);
    std::vector<std::string> keys;
    for (const auto& entry : section->Entries) {
        if (!entry.Raw) {
            keys.push_back(entry.Key + "=" + entry.Value);
        }
    }
    // The order of the keys counts too. Team and TeamNeed together give the one key Team=Need,
    // Face alone gives Face=Yes, and DefaultNeed gives Default=Need without a flag beside it.
    EXPECT_EQ(keys, (std::vector<std::string>{"Name=All", "Team=Need", "Face=Yes", "Default=Need",
                                              "TeamFace=Need", "Translucent=Yes",
                                              "CannotResample=Yes", "TextureSize=64x32",
                                              "FormatNoTeamNoFace=a", "FormatNoTeamFace=b",
                                              "FormatTeamNoFace=c", "FormatTeamFace=d"}));
    EXPECT_EQ(ini.ReadString("Model", "Preset1"), "Front;0.00;0.00;2000.00;0.00;0.00;0.00");
    EXPECT_FALSE(ini.FindSection("Model")->Find("URL")) << "empty texts are not written";
}

} // namespace
} // namespace pellisca::test

namespace pellisca::test {
namespace {

TEST(ModelFileWriter, TextWithALineBreakIsRefused) {
    TModelo model;
    model.Prefix = "P";
    // Written as it stands, the name would end at Two and the rest would become a second Prefix
    // key in the model's section.
    model.Name = "Two\r\nPrefix=Injected";
    EXPECT_THROW(SecondLayoutText(model, ""), PelliscaError);
}

} // namespace
} // namespace pellisca::test
