#pragma once

// A project built in code for the preview's skin tests: a model with one
// section of each kind, skins with solid-colour textures, and a preview on a
// recording prompt.

#include "fixtures/RecordingPrompt.h"
#include "fixtures/TempDir.h"
#include "platform/Paths.h"
#include "preview/TPreview.h"
#include "project/Project.h"
#include "project/SkinCommands.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pellisca::test {

// Sections of SkinModel().
enum SkinSection : int {
    BodySection = 1,  // Team
    HeadSection = 2,  // Team and Face
    FaceSection = 3,  // Face
    BeltSection = 4,  // Masked
    TalkSection = 5,  // TalkTexture, Team and Face
    GlassSection = 6, // Translucent
    PlainSection = 7, // no flags
};

inline TModelo SkinModel() {
    using namespace SectionFlag;
    TModelo model;
    model.Prefix = "abc";
    model.Name = "Skin Model";
    const auto part = [&](const std::string& name, int n, std::uint32_t flags) {
        TModeloPartItem item;
        item.Name = name;
        item.Part.Flags = static_cast<std::uint32_t>(n) | flags;
        item.Part.Width = item.Part.Height = 4;
        model.Parts.push_back(item);
    };
    part("Body", BodySection, Team);
    part("Head", HeadSection, Team | Face);
    part("Face", FaceSection, Face);
    part("Belt", BeltSection, Masked);
    part("Talk", TalkSection, TalkTexture | Team | Face);
    part("Glass", GlassSection, Translucent);
    part("Plain", PlainSection, 0);
    model.TalkTextureIndex = TalkSection;
    return model;
}

// Entry k is a colour of its own; textures are painted in these colours so a
// reduced image comes out exactly.
inline std::shared_ptr<const Palette> SkinPalette() {
    auto palette = std::make_shared<Palette>();
    for (int i = 0; i < 256; ++i) {
        (*palette)[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 37 % 256),
                                                   static_cast<std::uint8_t>(255 - i),
                                                   static_cast<std::uint8_t>(i * 11 % 256), 0};
    }
    return palette;
}

inline Bitmap SolidRgb(const PaletteEntry& colour, int side = 4) {
    Bitmap image(side, side, 24);
    for (std::size_t i = 0; i < image.Pixels().size(); i += 3) {
        image.Pixels()[i] = colour.R;
        image.Pixels()[i + 1] = colour.G;
        image.Pixels()[i + 2] = colour.B;
    }
    return image;
}

// 8 bits: the left half entry 0, the right half entry `index`.
inline Bitmap HalfKeyed(const Palette& palette, int index, int side = 4) {
    Bitmap image(side, side, 8);
    image.Colors() = palette;
    for (int y = 0; y < side; ++y) {
        for (int x = side / 2; x < side; ++x) {
            image.Row(y)[x] = static_cast<std::uint8_t>(index);
        }
    }
    return image;
}

// The colour at the middle of an actor's or sprite's texture, as R, G, B.
inline PaletteEntry CentreColour(const TSceneImage& image) {
    const Bitmap rgb = image.Image().To24Bit();
    const std::uint8_t* p = rgb.Row(rgb.Height() / 2) + (rgb.Width() - 1) * 3;
    return {p[0], p[1], p[2], 0};
}

class SkinFixture : public ::testing::Test {
protected:
    void SetUp() override { HomeFolder::Set(home.Path()); }

    // Entry k of the shared palette.
    PaletteEntry Colour(int k) const { return (*palette)[static_cast<std::size_t>(k)]; }

    // A texture of section n painted in palette entry k (true colour), with
    // the shared palette.
    TObjetoTextura& AddTexture(ProjectNode& skin, int n, const std::string& description, int k,
                               const std::string& identifier = "id") {
        return AddImage(skin, n, description, SolidRgb(Colour(k)), identifier);
    }

    TObjetoTextura& AddImage(ProjectNode& skin, int n, const std::string& description,
                             Bitmap processed, const std::string& identifier = "id") {
        auto texture = std::make_unique<TObjetoTextura>();
        texture->Description = description;
        texture->Identifier = identifier;
        texture->Filename = home / (description + identifier + ".bmp");
        texture->Processed = std::move(processed);
        texture->Palette = palette;
        TObjetoTextura& added = *texture;
        skin.FindSection(n)->AddTexture(std::move(texture));
        return added;
    }

    // Deletes every skin, as the tree's delete command does.
    void DeleteSkins() {
        for (ProjectNode* skin : Skins(project)) {
            DeleteSkin(project, *skin);
        }
    }

    bool IsWireframe(int n) const {
        const TMaterial& material = preview.Scene.Actor(n).Material;
        return material.Polygon == PolygonMode::Lines && !material.TextureEnabled &&
               material.Blending == BlendingMode::Opaque &&
               material.Alpha == AlphaSource::Default && material.Mode == TextureMode::Decal;
    }
    // Palette entry whose colour the actor's texture shows at its right
    // half; -1 for none.
    int ShownColour(int n) const {
        const TMaterial& material = preview.Scene.Actor(n).Material;
        if (!material.TextureEnabled || material.Texture.Empty()) {
            return -1;
        }
        const PaletteEntry centre = CentreColour(material.Texture);
        for (int k = 0; k < 256; ++k) {
            if (Colour(k) == centre) {
                return k;
            }
        }
        return -1;
    }

    TempDir home;
    TModelo model = SkinModel();
    Project project{model, home / "abcSkinsTest.plk"};
    std::shared_ptr<const Palette> palette = SkinPalette();
    RecordingPrompt prompt;
    TPreview preview{prompt};
};

} // namespace pellisca::test
