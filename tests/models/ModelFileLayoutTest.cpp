/*
 * Checks how the text of a model file becomes a TModelo, in both layouts. Tests build the text
 * with ModelFileBuilder, write it into the CustomModels folder and compare the loaded fields. In
 * the second layout a part has a section of its own; in the first it is a single key inside the
 * model section, and FormatVersion decides between them. Defaults, rejected values and the order
 * of sections are covered along with the plain keys.
 */
#include "CatalogFixture.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using namespace SectionFlag;

class ModelFileLayout : public CatalogFixture {
protected:
    // Overwrites the same Foo.plke at each call, so a test can loop over many cases while the
    // folder holds one model.
    TModelo Read(const ModelFileBuilder& builder) {
        builder.WritePlain(Custom("Foo.plke"));
        return LoadOne();
    }
};

TEST_F(ModelFileLayout, SecondLayoutModelKeys) {
    // Two spellings of the decimal mark are given: "1,5" and "1.5" must both load as 1.5. ScaleZ
    // is left out and so shows the default of 1.
    auto model = Read(ModelFileBuilder::SecondLayout("Foo", "Foo Model")
                          .Key("Game", "DeusEx")
                          .Key("LodMesh", "FooPkg.FooLod")
                          .Key("AMS", "YES")
                          .Key("RecommendedFirstFace", "John")
                          .Key("JustOneSkin", "yes")
                          .Key("FirstFourCheck", "no")
                          .Key("URL", "http://example.org")
                          .Key("SDK", "http://example.org/sdk")
                          .Key("Author", "Someone")
                          .Key("TalkTextureIndex", "3")
                          .Key("ScaleX", "1,5")
                          .Key("ScaleY", "1.5")
                          .Key("OffsetZ", "-20")
                          .Key("Turn", "90")
                          .Key("MirrorX", "Yes")
                          .Key("3DFile", "Foo.plkm"));
    EXPECT_EQ(model.Location, "CustomModels/Foo.plke|Model");
    EXPECT_EQ(model.Name, "Foo Model");
    EXPECT_FALSE(model.GameIsUT);
    EXPECT_EQ(model.Mesh, "FooPkg.FooLod") << "LodMesh fills an empty Mesh";
    EXPECT_TRUE(model.AMS);
    EXPECT_EQ(model.RecommendedFirstFace, "John");
    EXPECT_TRUE(model.JustOneSkin);
    EXPECT_FALSE(model.FirstFourCheck);
    EXPECT_EQ(model.URL, "http://example.org");
    EXPECT_EQ(model.SDK, "http://example.org/sdk");
    EXPECT_EQ(model.Author, "Someone");
    EXPECT_EQ(model.TalkTextureIndex, -1) << "second layout: only a TalkTexture section sets it";
    EXPECT_EQ(model.ScaleX, 1.5f);
    EXPECT_EQ(model.ScaleY, 1.5f);
    EXPECT_EQ(model.ScaleZ, 1.0f);
    EXPECT_EQ(model.OffsetZ, -20.0f);
    EXPECT_EQ(model.Turn, 90.0f);
    EXPECT_TRUE(model.MirrorX);
    // 3DFile is named relative to the model file; the loaded path has the CustomModels folder in
    // front.
    EXPECT_EQ(model.File3D, "CustomModels/Foo.plkm");
}

TEST_F(ModelFileLayout, MeshKeyWinsOverLodMeshAndEmptyMeshKeepsScale) {
    auto withMesh = ModelFileBuilder::SecondLayout("A", "A")
                        .Key("Mesh", "Pkg.Mesh")
                        .Key("LodMesh", "Pkg.Lod")
                        .Key("ScaleX", "2");
    withMesh.WritePlain(Custom("A.plke"));
    // B has neither Mesh, LodMesh nor 3DFile, so its ScaleX of 2 and Pitch of 5 are passed over
    // and the defaults 1 and 0 remain.
    ModelFileBuilder::SecondLayout("B", "B")
        .Key("ScaleX", "2")
        .Key("Pitch", "5")
        .WritePlain(Custom("B.plke"));
    auto models = Load();
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0]->Mesh, "Pkg.Mesh");
    EXPECT_EQ(models[0]->ScaleX, 2.0f);
    EXPECT_EQ(models[1]->ScaleX, 1.0f) << "no mesh, no 3DFile: placement keys are not read";
    EXPECT_EQ(models[1]->Pitch, 0.0f);
    EXPECT_TRUE(models[1]->GameIsUT);
}

TEST_F(ModelFileLayout, ModelSectionIsTheFirstBeginningWithModel) {
    ModelFileBuilder file;
    // Both section names begin with Model; the order in the file decides, not the closer match, so
    // Prefix comes from ModelInfo.
    file.Section("ModelInfo").Key("Prefix", "Info").Key("FormatVersion", "2");
    file.Section("Model").Key("Prefix", "Plain");
    file.Part(1, "Body");
    auto model = Read(file);
    EXPECT_EQ(model.Prefix, "Info");
    EXPECT_EQ(model.Location, "CustomModels/Foo.plke|ModelInfo");
    ASSERT_EQ(model.Parts.size(), 1u);
}

TEST_F(ModelFileLayout, SectionsBeforeTheModelSectionOrBadlyNamedAreNotRead) {
    ModelFileBuilder file;
    // Early sits above [Model], so it is lost although its number is valid. Of the sections below,
    // 16 and -1 fall outside the numbers accepted, SectionX has no number and Skins has another
    // prefix; section3 is taken because letter case does not matter.
    file.Part(2, "Early", "32x32");
    file.Section("Model").Key("Prefix", "Foo").Key("FormatVersion", "2");
    file.Part(1, "Body");
    file.Part(16, "TooBig");
    file.Part(-1, "Negative");
    file.Section("SectionX").Key("Name", "NotNumbered");
    file.Section("Skins").Key("Name", "Other");
    file.Section("section3").Key("Name", "LowerCase");
    auto model = Read(file);
    ASSERT_EQ(model.Parts.size(), 2u);
    EXPECT_EQ(model.Parts[0].Name, "Body");
    EXPECT_EQ(model.Parts[1].Name, "LowerCase");
    EXPECT_EQ(model.Parts[1].Part.SectionNumber(), 3);
    EXPECT_EQ(model.IndexOfSection(2), -1);
}

TEST_F(ModelFileLayout, NoModelSectionOrNoPrefixGivesNoModel) {
    // One condition per file: no section beginning with Model, no Prefix key, and an empty Prefix,
    // which counts the same as a missing one.
    ModelFileBuilder().Section("Other").Key("Prefix", "X").WritePlain(Custom("A.plke"));
    ModelFileBuilder().Section("Model").Key("Name", "NoPrefix").WritePlain(Custom("B.plke"));
    ModelFileBuilder().Section("Model").Key("Prefix", "").WritePlain(Custom("C.plke"));
    EXPECT_TRUE(Load().empty());
}

struct SecondLayoutPartCase {
    std::vector<std::pair<std::string, std::string>> Keys;
    std::uint32_t Flags; // beyond the section number
    int Width, Height;
};

TEST_F(ModelFileLayout, SecondLayoutPartKeys) {
    // Need sets a second flag beside the plain one for Team and Face, but for Default and TeamFace
    // the Need flag stands alone, and Default=Yes sets nothing. Team=No still sets Team, and
    // Modulated gives no flag. A TextureSize with one number, a zero side, no digits or 99999 on a
    // side falls back to 256x256; a talk texture without a size gets 64x64.
    const SecondLayoutPartCase cases[] = {
        {{}, 0, 256, 256},
        {{{"Team", "No"}}, Team, 256, 256},
        {{{"Team", "Need"}, {"Face", "yes"}}, Team | TeamNeed | Face, 256, 256},
        {{{"Face", "NEED"}, {"Default", "Need"}, {"TeamFace", "need"}},
         Face | FaceNeed | DefaultNeed | TeamFaceNeed,
         256,
         256},
        {{{"Default", "Yes"}, {"NoINT", "Yes"}, {"OneMipMap", "yes"}, {"LODSetWorld", "YES"}},
         NoINT | OneMipMap | LODSetWorld,
         256,
         256},
        {{{"Translucent", "Yes"}, {"CannotResample", "Yes"}, {"Modulated", "Yes"}},
         Translucent | CannotResample,
         256,
         256},
        {{{"TextureSize", "64x64"}}, 0, 64, 64},
        {{{"TextureSize", "128X32"}}, 0, 128, 32},
        {{{"TextureSize", "128"}}, 0, 256, 256},
        {{{"TextureSize", "0x64"}}, 0, 256, 256},
        {{{"TextureSize", "axb"}}, 0, 256, 256},
        {{{"TalkTexture", "Yes"}}, TalkTexture, 64, 64},
        {{{"TalkTexture", "Yes"}, {"TextureSize", "32x32"}}, TalkTexture, 32, 32},
        {{{"Masked", "Yes"}, {"TextureSize", "99999x99999"}}, Masked, 256, 256},
    };
    for (const auto& c : cases) {
        ModelFileBuilder file = ModelFileBuilder::SecondLayout("Foo", "Foo");
        file.Part(4, "Body");
        for (const auto& [key, value] : c.Keys) {
            file.Key(key, value);
        }
        auto model = Read(file);
        ASSERT_EQ(model.Parts.size(), 1u);
        const auto& part = model.Parts[0].Part;
        SCOPED_TRACE(file.Text());
        // The section number shares the Flags word with the flag bits: section 4 with Team and
        // Face gives 4 | Team | Face. A flag must therefore not overlap the bits of the number.
        EXPECT_EQ(part.Flags, 4u | c.Flags);
        EXPECT_EQ(part.Width, c.Width);
        EXPECT_EQ(part.Height, c.Height);
        EXPECT_EQ(model.HasMasked, (c.Flags & Masked) != 0);
        EXPECT_EQ(model.TalkTextureIndex, (c.Flags & TalkTexture) != 0 ? 4 : -1);
        EXPECT_EQ(part.FormatNoTeamNoFace, "%SKIN%%SECTION%");
        EXPECT_EQ(part.FormatNoTeamFace, "%SKIN%%SECTION%%FACE%");
        EXPECT_EQ(part.FormatTeamNoFace, "%SKIN%%SECTION%T_%TEAM%");
        EXPECT_EQ(part.FormatTeamFace, "%SKIN%%SECTION%T_%TEAM%%FACE%");
    }
}

TEST_F(ModelFileLayout, SecondLayoutFormatsAndTheLastTalkSectionWins) {
    auto file = ModelFileBuilder::SecondLayout("Foo", "Foo");
    file.Part(1, "Body")
        .Key("FormatNoTeamNoFace", "a%SKIN%")
        .Key("FormatNoTeamFace", "b")
        .Key("FormatTeamNoFace", "c")
        .Key("FormatTeamFace", "d");
    // Both sections keep their part, yet the model has a single TalkTextureIndex, so the later
    // section 6 replaces 5.
    file.Part(5, "Talk1").Key("TalkTexture", "Yes");
    file.Part(6, "Talk2").Key("TalkTexture", "Yes");
    auto model = Read(file);
    ASSERT_EQ(model.Parts.size(), 3u);
    EXPECT_EQ(model.Parts[0].Part.FormatNoTeamNoFace, "a%SKIN%");
    EXPECT_EQ(model.Parts[0].Part.FormatNoTeamFace, "b");
    EXPECT_EQ(model.Parts[0].Part.FormatTeamNoFace, "c");
    EXPECT_EQ(model.Parts[0].Part.FormatTeamFace, "d");
    EXPECT_EQ(model.TalkTextureIndex, 6);
}

TEST_F(ModelFileLayout, FormatVersionThatIsNotAnIntegerMeansTheFirstLayout) {
    for (const char* version : {"1", "", "two"}) {
        // All three texts must select the first layout, where a part is a key inside the model
        // section. The separate [Section2] that a second-layout reader would take is then ignored,
        // leaving Body as the sole part.
        auto file = ModelFileBuilder::FirstLayout("Foo", "Foo")
                        .Key("FormatVersion", version)
                        .Key("Section1", "Body, TEAM");
        file.Part(2, "SecondLayoutPart");
        auto model = Read(file);
        ASSERT_EQ(model.Parts.size(), 1u) << version;
        EXPECT_EQ(model.Parts[0].Name, "Body");
    }
}

TEST_F(ModelFileLayout, FirstLayoutFlagWordsSizesAndFormats) {
    // A part is one comma-separated value here: the name first, then flag words in either letter
    // case, with blanks around the commas trimmed. Section1 thus gives the name "Body", the flags
    // Team and Face and a 128x64 texture. Section9 is beyond the keys read, which leaves four
    // parts.
    auto model = Read(ModelFileBuilder::FirstLayout("Foo", "Foo")
                          .Key("TalkTextureIndex", "5")
                          .Key("FormatDefault", "%SKIN%D%SECTION%")
                          .Key("FormatTalk", "%SKIN%Talk%FACE%")
                          .Key("Section1", "  Body  , team, Face , TEXTUREIS128X64")
                          .Key("Section3", "Head,NOINT,ONEMIPMAP,LODSETWORLD,unknown")
                          .Key("Section4", "Mask,MASKED,TRANSLUCENT,CANNOTRESAMPLE,TEXTUREIS0X64")
                          .Key("Section5", "Portrait,TALKTEXTURE")
                          .Key("Section9", "Ignored"));
    ASSERT_EQ(model.Parts.size(), 4u);
    EXPECT_EQ(model.TalkTextureIndex, 5);
    EXPECT_TRUE(model.HasMasked);

    const auto& body = model.Parts[0];
    EXPECT_EQ(body.Name, "Body");
    EXPECT_EQ(body.Part.Flags, 1u | Team | Face);
    EXPECT_EQ(body.Part.Width, 128);
    EXPECT_EQ(body.Part.Height, 64);
    // FormatDefault fills the format without team and face; the three others, given no key of
    // their own, keep the standard patterns.
    EXPECT_EQ(body.Part.FormatNoTeamNoFace, "%SKIN%D%SECTION%");
    EXPECT_EQ(body.Part.FormatNoTeamFace, "%SKIN%%SECTION%%FACE%");
    EXPECT_EQ(body.Part.FormatTeamNoFace, "%SKIN%%SECTION%T_%TEAM%");
    EXPECT_EQ(body.Part.FormatTeamFace, "%SKIN%%SECTION%T_%TEAM%%FACE%");

    EXPECT_EQ(model.Parts[1].Part.Flags, 3u | NoINT | OneMipMap | LODSetWorld);
    EXPECT_EQ(model.Parts[2].Part.Flags, 4u | Masked | Translucent | CannotResample);
    EXPECT_EQ(model.Parts[2].Part.Width, 256) << "TEXTUREIS0X64 is no size";

    const auto& talk = model.Parts[3];
    EXPECT_EQ(talk.Part.Flags, 5u | TalkTexture);
    EXPECT_EQ(talk.Part.Width, 64);
    EXPECT_EQ(talk.Part.Height, 64);
    // For a talk part FormatTalk lands in the format with face and without team.
    EXPECT_EQ(talk.Part.FormatNoTeamFace, "%SKIN%Talk%FACE%");
}

TEST_F(ModelFileLayout, FirstLayoutTalkTextureIndexDefaultsToMinusOne) {
    auto model = Read(ModelFileBuilder::FirstLayout("Foo", "Foo").Key("Section1", "Body"));
    EXPECT_EQ(model.TalkTextureIndex, -1);
    EXPECT_EQ(model.Parts[0].Part.Flags, 1u);
}

struct PresetCase {
    std::vector<std::pair<std::string, std::string>> Keys;
    std::vector<TCameraPreset> Expected;
};

TEST_F(ModelFileLayout, Presets) {
    // Reading goes from Preset1 upwards and ends at the first key that is missing or empty, so
    // Preset3 after a gap and Preset2 after an empty Preset1 are lost. If that leaves nothing, a
    // single Front at 0, 0, 2000 is supplied. "Top" alone gets the same numbers by default. The
    // comma in "10,5" is a decimal mark, since semicolons part the fields.
    const PresetCase cases[] = {
        {{}, {{"Front", 0, 0, 2000, 0, 0, 0}}},
        {{{"Preset1", "Back;0;0;-2000"}}, {{"Back", 0, 0, -2000, 0, 0, 0}}},
        {{{"Preset1", "Side;10,5;-3;0.25;1;2;3"}, {"Preset2", "Top"}},
         {{"Side", 10.5f, -3, 0.25f, 1, 2, 3}, {"Top", 0, 0, 2000, 0, 0, 0}}},
        {{{"Preset1", "One;1;1;1"}, {"Preset3", "Three;3;3;3"}}, {{"One", 1, 1, 1, 0, 0, 0}}},
        {{{"Preset1", ""}, {"Preset2", "Two;2;2;2"}}, {{"Front", 0, 0, 2000, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        auto file = ModelFileBuilder::SecondLayout("Foo", "Foo");
        for (const auto& [key, value] : c.Keys) {
            file.Key(key, value);
        }
        auto model = Read(file);
        EXPECT_EQ(model.Presets, c.Expected) << file.Text();
    }
}

} // namespace
} // namespace pellisca::test
