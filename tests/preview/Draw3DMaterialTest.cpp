/*
 * Checks the materials that TPreview gives the section actors, without rendering anything.
 * Textures are added to a skin node, LoadSkins takes in the project, and Draw3D or a switch change
 * then updates the scene whose actors are inspected. The tests cover blending and draw order,
 * reuse of unchanged images, an untouched camera, and the fall-back to lines where a section
 * cannot show a texture.
 */
#include "SkinFixture.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

class Draw3DMaterialTest : public SkinFixture {
protected:
    ProjectNode& skin = project.AddSkin("abcd", "Skin");
};

// Masked and translucent sections with true-colour and 256-colour textures,
// with "Enable Masking" on and off.
TEST_F(Draw3DMaterialTest, MaskingAndTranslucencyFollowTheSectionImageAndSwitch) {
    struct Case {
        const char* Name;
        int Section;
        bool Paletted;
        bool Masking;
        BlendingMode Blending;
        AlphaSource Alpha;
        TextureMode Mode;
        bool MovedLast;
    };
    using enum BlendingMode;
    // Masking needs palette indices, so the belt is keyed only with a 256-colour image, while
    // glass blends with either kind. With the switch off both become opaque and keep their place
    // in the draw order.
    const std::vector<Case> cases = {
        {"masked true colour", BeltSection, false, true, Opaque, AlphaSource::Default,
         TextureMode::Modulate, false},
        {"masked 256 colours", BeltSection, true, true, Transparency, AlphaSource::KeyColor,
         TextureMode::Modulate, true},
        {"masked 256 colours, masking off", BeltSection, true, false, Opaque, AlphaSource::Default,
         TextureMode::Modulate, false},
        {"translucent", GlassSection, false, true, Transparency, AlphaSource::Fixed,
         TextureMode::Replace, true},
        {"translucent 256 colours", GlassSection, true, true, Transparency, AlphaSource::Fixed,
         TextureMode::Replace, true},
        {"translucent, masking off", GlassSection, false, false, Opaque, AlphaSource::Default,
         TextureMode::Modulate, false},
        {"plain 256 colours", PlainSection, true, true, Opaque, AlphaSource::Default,
         TextureMode::Modulate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScene fresh;
        DeleteSkins();
        // The case puts its texture on this node, not on the fixture's skin member.
        ProjectNode& one = project.AddSkin("abcd", "Skin");
        if (c.Paletted) {
            AddImage(one, c.Section, "< Default >", HalfKeyed(*palette, 9), "");
        } else {
            AddTexture(one, c.Section, "< Default >", 9, "");
        }
        preview.LoadSkins(project);
        // Draw order starts afresh for each case.
        for (int n = 1; n <= TScene::ActorCount; ++n) {
            // Moving actors 1 to ActorCount to the end in turn leaves actor n at index n - 1, the
            // place expected below for sections that are not moved.
            preview.Scene.MoveChildLast(preview.Scene.Actor(n));
        }
        // No Draw3D call follows, so the switch change itself has to bring the materials up to
        // date.
        preview.EnableMaskingChange(project, c.Masking);

        const TActor& actor = preview.Scene.Actor(c.Section);
        const TMaterial& material = actor.Material;
        EXPECT_EQ(material.Polygon, PolygonMode::Fill);
        EXPECT_TRUE(material.TextureEnabled);
        EXPECT_EQ(ShownColour(c.Section), 9);
        EXPECT_EQ(material.Blending, c.Blending);
        EXPECT_EQ(material.Alpha, c.Alpha);
        EXPECT_EQ(material.Mode, c.Mode);
        if (c.Alpha == AlphaSource::KeyColor) {
            // The key is the colour of palette entry 0, which HalfKeyed uses for the see-through
            // half.
            const PaletteEntry key = Colour(0);
            EXPECT_EQ(material.KeyColor, (std::array<std::uint8_t, 3>{key.R, key.G, key.B}));
        }
        if (c.Alpha == AlphaSource::Fixed) {
            EXPECT_EQ(material.FixedAlpha, 128);
        }
        // Blended sections go to the end so that the opaque ones behind them are already drawn
        // when they are mixed in.
        EXPECT_EQ(preview.Scene.IndexOfChild(actor),
                  c.MovedLast ? TScene::ActorCount - 1 : c.Section - 1);
        // A true-colour texture reaches the actor reduced to its palette.
        EXPECT_EQ(material.Texture.Image().BitsPerPixel(), 8);
        EXPECT_EQ(material.Texture.Image().Colors(), *palette);
    }
}

TEST_F(Draw3DMaterialTest, TrueColourTextureWithoutPaletteStaysUntextured) {
    // A true-colour image is reduced to its texture's palette; with none there is nothing to
    // reduce to, and the section falls back to lines without a message.
    AddTexture(skin, PlainSection, "< Default >", 3, "").Palette.reset();
    preview.LoadSkins(project);
    preview.Draw3D(project);
    EXPECT_TRUE(IsWireframe(PlainSection));
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(Draw3DMaterialTest, OnlyTheChangedTextureGetsANewImage) {
    TObjetoTextura& body = AddTexture(skin, BodySection, "< Default >", 1, "");
    AddTexture(skin, HeadSection, "< Default >", 2, "");
    AddImage(skin, BeltSection, "< Default >", HalfKeyed(*palette, 3), "");
    preview.LoadSkins(project);
    preview.Draw3D(project);
    // A revision that stays the same means the image was kept; a higher one means it was replaced.
    const auto revision = [&](int n) { return preview.Scene.Actor(n).Material.Texture.Revision(); };
    const auto body1 = revision(BodySection), head1 = revision(HeadSection),
               belt1 = revision(BeltSection);

    // Nothing has changed since the last draw, so no section may get a new image.
    preview.Draw3D(project);
    EXPECT_EQ(revision(BodySection), body1);
    EXPECT_EQ(revision(HeadSection), head1);
    EXPECT_EQ(revision(BeltSection), belt1);

    // Only the body's processed image is replaced, so its revision alone may rise.
    body.Processed = SolidRgb(Colour(4));
    preview.Draw3D(project);
    EXPECT_GT(revision(BodySection), body1);
    EXPECT_EQ(ShownColour(BodySection), 4);
    EXPECT_EQ(revision(HeadSection), head1);
    EXPECT_EQ(revision(BeltSection), belt1);

    // A new palette object of other colours: the same pixels reduce anew.
    auto other = std::make_shared<Palette>(*palette);
    (*other)[4] = {1, 2, 3, 0};
    // The changed palette is a copy, so the fixture's own palette keeps its colours.
    body.Palette = other;
    preview.Draw3D(project);
    EXPECT_EQ(preview.Scene.Actor(BodySection).Material.Texture.Image().Colors(), *other);
}

TEST_F(Draw3DMaterialTest, CameraStaysAndTheWindowIsBusyOnceForTheRun) {
    AddTexture(skin, BodySection, "< Default >", 1, "");
    preview.LoadSkins(project);
    preview.Scene.GLCamera.Position = {120.0f, -40.0f, 900.0f};
    // Values unlike a plain front view, so that a camera reset during drawing would show in the
    // exact comparisons below.
    preview.Scene.GLCamera.Up = {0.0f, 0.8f, 0.6f};
    preview.Scene.DummyCubeTarget.Position = {5.0f, 6.0f, 7.0f};
    preview.Draw3D(project);
    EXPECT_EQ(preview.Scene.GLCamera.Position, (Vec3{120.0f, -40.0f, 900.0f}));
    EXPECT_EQ(preview.Scene.GLCamera.Up, (Vec3{0.0f, 0.8f, 0.6f}));
    EXPECT_EQ(preview.Scene.DummyCubeTarget.Position, (Vec3{5.0f, 6.0f, 7.0f}));
    // A depth of 1 means busy states were not nested, and 0 afterwards that each one begun was
    // also ended.
    EXPECT_EQ(prompt.MaxBusyDepth, 1);
    EXPECT_EQ(prompt.BusyDepth, 0);
    EXPECT_FALSE(preview.Scene.FaceCulling);
}

TEST_F(Draw3DMaterialTest, SectionsTheModelLacksOrCannotDrawAreLines) {
    // Section 8 is not in the model; section 12 has no actor.
    TModelo wider = SkinModel();
    TModeloPartItem outside;
    outside.Name = "Outside";
    // Here Flags carries the section number, 12, which lies past the last actor.
    outside.Part.Flags = 12;
    wider.Parts.push_back(outside);
    Project other(wider, home / "abcSkinsOther.plk");
    ProjectNode& otherSkin = other.AddSkin("abcd", "Skin");
    for (int n = BodySection; n <= PlainSection; ++n) {
        // Each texture's colour number equals its section number, so a texture that lands on the
        // wrong actor shows up.
        AddTexture(otherSkin, n, "< Default >", n, "");
    }
    AddTexture(otherSkin, 12, "< Default >", 12, "");
    preview.LoadSkins(other);
    preview.Draw3D(other);
    EXPECT_TRUE(IsWireframe(8));
    EXPECT_TRUE(IsWireframe(TalkSection));
    EXPECT_EQ(ShownColour(PlainSection), PlainSection);
    EXPECT_TRUE(prompt.Log.empty());
}

} // namespace
} // namespace pellisca::test
