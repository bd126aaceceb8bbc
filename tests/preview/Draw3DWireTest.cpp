/*
 * Checks what Draw3D shows when a section has no ready image: the wire bitmap that comes with the
 * preview model, the texture's own file, or plain lines. The helpers write a model into the
 * temporary home folder and point PreviewModelLocation at it; LoadSkins and Draw3D then run and
 * the actors are inspected. Wires come from a file beside a plain model or from an entry inside a
 * packed one, and are read again when the source's file time changes. The talk section is
 * separate: its texture goes to the corner sprite.
 */
#include "SkinFixture.h"
#include "fixtures/ModelFileBuilder.h"
#include "platform/BmpCodec.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

class Draw3DWireTest : public SkinFixture {
protected:
    void SetUp() override {
        // The override hides the base version, which therefore has to be called; the folder must
        // exist before the helpers write models into it.
        SkinFixture::SetUp();
        std::filesystem::create_directories(home / "CustomModels");
    }

    // A plain model file with the wire of section n beside it.
    void UsePlainModel(int n, int side) {
        const auto file = ModelFileBuilder::SecondLayout("abc", "Skin Model")
                              .Part(n, "Body")
                              .WritePlain(home / "CustomModels" / "abc.plke");
        WriteWireBeside(file, n, side, side);
        // The location is a path relative to the home folder, a bar and the model's name. This one
        // uses a backslash and the packed one a slash, so both separators have to work.
        preview.PreviewModelLocation = "CustomModels\\abc.plke|abc";
    }
    // A packed model holding the wire of section n.
    void UsePackedModel(int n, int side) {
        ModelFileBuilder::SecondLayout("abc", "Skin Model")
            .Part(n, "Body")
            .WritePacked(home / "CustomModels" / "abc.plkez",
                         {ZipEntry{WireEntryName("abc", n), WireBmpBytes(side, side)}});
        preview.PreviewModelLocation = "CustomModels/abc.plkez|abc";
    }
    const Bitmap& ActorImage(int n) const {
        return preview.Scene.Actor(n).Material.Texture.Image();
    }

    ProjectNode& skin = project.AddSkin("abcd", "Skin");
};

TEST_F(Draw3DWireTest, SectionWithoutTextureShowsTheWireOfPlainOrPackedModel) {
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        // The sizes differ, 8 and 16, so a wire kept from the plain model would be noticed in the
        // packed pass.
        packed ? UsePackedModel(BodySection, 16) : UsePlainModel(BodySection, 8);
        preview.LoadSkins(project);
        preview.Draw3D(project);
        const TMaterial& material = preview.Scene.Actor(BodySection).Material;
        EXPECT_EQ(material.Polygon, PolygonMode::Fill);
        EXPECT_TRUE(material.TextureEnabled);
        EXPECT_EQ(material.Blending, BlendingMode::Opaque);
        const int side = packed ? 16 : 8;
        // The wire is shown in 24-bit colour, not reduced to the skin palette as textures are.
        EXPECT_EQ(ActorImage(BodySection), DecodeBmp(WireBmpBytes(side, side)).To24Bit());
        // Sections whose wire is missing are drawn as lines, without a word.
        EXPECT_TRUE(IsWireframe(HeadSection));
        EXPECT_TRUE(prompt.Log.empty());
    }
}

TEST_F(Draw3DWireTest, WireIsReadAgainOnlyWhenItsFileChanged) {
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        packed ? UsePackedModel(BodySection, 8) : UsePlainModel(BodySection, 8);
        // The file whose time counts: the whole archive for a packed model, the bitmap itself for
        // a plain one.
        const auto source = packed ? home / "CustomModels" / "abc.plkez"
                                   : home / "CustomModels" / WireEntryName("abc", BodySection);
        // A time in whole seconds, which every system's file times hold (the
        // Windows C runtime sets them to the second).
        const auto time =
            std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(source));
        std::filesystem::last_write_time(source, time);
        preview.LoadSkins(project);
        preview.Draw3D(project);
        ASSERT_EQ(ActorImage(BodySection).Width(), 8);

        // Other content at the same time: the wire read before is kept.
        packed ? UsePackedModel(BodySection, 12) : UsePlainModel(BodySection, 12);
        // Writing the 12-pixel wire gave the file a new time; putting the old one back makes the
        // change invisible to a check by time.
        std::filesystem::last_write_time(source, time);
        preview.Draw3D(project);
        EXPECT_EQ(ActorImage(BodySection).Width(), 8);

        std::filesystem::last_write_time(source, time + std::chrono::seconds(5));
        preview.Draw3D(project);
        EXPECT_EQ(ActorImage(BodySection).Width(), 12);

        // With its source gone the wire must disappear too, even though it was read before.
        std::filesystem::remove(source);
        preview.Draw3D(project);
        EXPECT_TRUE(IsWireframe(BodySection));
    }
}

TEST_F(Draw3DWireTest, DamagedWireIsIgnoredSilently) {
    std::vector<std::uint8_t> damaged = WireBmpBytes(8, 8);
    // A BMP file starts with a 14-byte file header and an info header of usually 40 bytes, so 20
    // bytes end inside the headers.
    damaged.resize(20);
    ModelFileBuilder::SecondLayout("abc", "Skin Model")
        .Part(BodySection, "Body")
        .WritePacked(home / "CustomModels" / "abc.plkez",
                     {ZipEntry{WireEntryName("abc", BodySection), damaged}});
    home.Write("CustomModels/xyzWire1.bmp", "not a bitmap");
    // The first location leads to the truncated archive entry, the second to the text file posing
    // as a bitmap, and the third has an extension that is neither plke nor plkez.
    for (const char* location : {"CustomModels/abc.plkez|abc", "CustomModels/xyz.plke|xyz",
                                 "CustomModels/abc.txt|abc", ""}) {
        SCOPED_TRACE(location);
        preview.PreviewModelLocation = location;
        preview.LoadSkins(project);
        preview.Draw3D(project);
        EXPECT_TRUE(IsWireframe(BodySection));
    }
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(Draw3DWireTest, TalkSectionIsLinesWithItsTextureInTheCornerSprite) {
    // A wire beside the model for the talk section is never used.
    UsePlainModel(TalkSection, 8);
    preview.LoadSkins(project);
    preview.Draw3D(project);
    EXPECT_TRUE(IsWireframe(TalkSection));
    EXPECT_FALSE(preview.Scene.HUD.Visible);

    // The texture is added after LoadSkins, so Draw3D alone has to notice it.
    AddTexture(skin, TalkSection, "< Default >", 21, "");
    preview.Draw3D(project);
    EXPECT_TRUE(IsWireframe(TalkSection));
    ASSERT_TRUE(preview.Scene.HUD.Visible);
    EXPECT_EQ(CentreColour(preview.Scene.HUD.Image), Colour(21));

    // The sprite shows the slot TalkTextureIndex names; none outside 1 to 8.
    AddTexture(skin, PlainSection, "< Default >", 22, "");
    struct Case {
        int Index;
        bool Visible;
        int Shown;
    };
    // FaceSection is given no texture in this test, so naming it hides the sprite just as the
    // numbers out of range do.
    for (const Case& c : {Case{PlainSection, true, 22}, Case{-1, false, 0}, Case{0, false, 0},
                          Case{9, false, 0}, Case{FaceSection, false, 0}}) {
        SCOPED_TRACE(c.Index);
        project.MutableModel().TalkTextureIndex = c.Index;
        preview.Draw3D(project);
        EXPECT_EQ(preview.Scene.HUD.Visible, c.Visible);
        if (c.Visible) {
            EXPECT_EQ(CentreColour(preview.Scene.HUD.Image), Colour(c.Shown));
        }
    }
}

TEST_F(Draw3DWireTest, TextureWithoutProcessedImageIsReadFromItsFile) {
    const Bitmap paletted = HalfKeyed(*palette, 30);
    const auto file = home / "belt.bmp";
    const auto bytes = EncodeBmp(paletted, BmpFormat::Indexed8);
    home.Write("belt.bmp", bytes);
    TObjetoTextura& belt = AddTexture(skin, BeltSection, "< Default >", 1, "");
    // Without a processed image the texture has to be loaded through Filename. The belt's file
    // keeps 8-bit indices, so its key survives; the plain section's is 24-bit and has to be
    // reduced.
    belt.Processed.reset();
    belt.Filename = file;
    TObjetoTextura& plain = AddTexture(skin, PlainSection, "< Default >", 1, "");
    plain.Processed.reset();
    home.Write("plain.bmp", EncodeBmp(SolidRgb(Colour(31)), BmpFormat::Rgb24));
    plain.Filename = home / "plain.bmp";
    TObjetoTextura& gone = AddTexture(skin, BodySection, "< Default >", 1, "");
    gone.Processed.reset();
    // This file is not written, so loading it fails.
    gone.Filename = home / "gone.bmp";

    preview.LoadSkins(project);
    preview.Draw3D(project);
    // 256 colours as they came, keyed; true colour reduced to the palette.
    EXPECT_EQ(preview.Scene.Actor(BeltSection).Material.Alpha, AlphaSource::KeyColor);
    EXPECT_EQ(ShownColour(BeltSection), 30);
    EXPECT_EQ(ShownColour(PlainSection), 31);
    EXPECT_TRUE(IsWireframe(BodySection));
    // LoadSkins and Draw3D together report the missing file once, and the two readable textures
    // add no message.
    ASSERT_EQ(prompt.Log.size(), 1u);
    EXPECT_EQ(prompt.Log[0].Kind, "error");
    EXPECT_EQ(prompt.Log[0].Caption, "ERROR");
    EXPECT_EQ(prompt.Log[0].Text, "Cannot load texture: " + gone.Filename.string());
    // The busy state must end even when a texture fails to load.
    EXPECT_EQ(prompt.BusyDepth, 0);
}

} // namespace
} // namespace pellisca::test
