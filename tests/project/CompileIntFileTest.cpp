/*
 * Checks the text of the definition lines in two steps: first the functions that clean a
 * description and format one object line, then the builder that decides which texture of a skin
 * carries a description. The builder works by order: BeginSkin opens a skin, and the AddTexture
 * calls after it belong to that skin until the next BeginSkin.
 */
#include "project/CompileIntFile.h"

#include <gtest/gtest.h>

namespace pellisca {
namespace {

using Lines = std::vector<std::string>;

TEST(CompileIntFile, LinesAndDescriptionText) {
    EXPECT_EQ(IntObjectLine("MySkins", "abcd1", ""), "Object=(Name=MySkins.abcd1,Class=Texture)");
    EXPECT_EQ(IntObjectLine("MySkins", "abcd1", "Blue Steel"),
              "Object=(Name=MySkins.abcd1,Class=Texture,Description=\"Blue Steel\")");
    // Quotes would end the value early, line breaks the line.
    EXPECT_EQ(IntDescriptionText("Say \"hi\"\r\nnow\t!"), "Say 'hi'  now !");
    EXPECT_EQ(IntDescriptionText("Ace (v2) <x> = 100%"), "Ace (v2) <x> = 100%");
    EXPECT_EQ(IntTextureDescription("<Red Team>Ace"), "Ace");
    // The cut is at the first closing bracket, so later ones stay in the text.
    EXPECT_EQ(IntTextureDescription("<Red Team>A>ce"), "A>ce");
    EXPECT_EQ(IntTextureDescription("Ace"), "Ace");
    EXPECT_EQ(IntTextureDescription("< Default >"), "");
}

struct Texture {
    const char* Name;
    const char* Identifier;
    const char* Description;
    bool NoInt = false;
};

Lines Collect(const std::vector<std::vector<Texture>>& skins, bool reduced) {
    TIntFileBuilder builder("P", reduced, false);
    int n = 0;
    for (const auto& skin : skins) {
        // Skins are named Skin1, Skin2 and so on, the text a first default texture takes over as
        // its description.
        builder.BeginSkin("Skin" + std::to_string(++n));
        for (const Texture& t : skin) {
            builder.AddTexture(t.Name, t.Identifier, t.Description, t.NoInt);
        }
    }
    return builder.Lines();
}

// Reduced output drops a texture that ends up without a description, so a missing line shows that
// the skin description was not passed on.
TEST(CompileIntFile, SkinDescriptionGoesToAFirstDefaultTextureOnly) {
    // The first texture is a face: nobody carries the skin description.
    EXPECT_EQ(Collect({{{"a3jo", "jo", "< Default >Jo"}, {"a1", "", "< Default >"}}}, true),
              (Lines{"[Public]", "Object=(Name=P.a3jo,Class=Texture,Description=\"Jo\")"}));
    // A NoINT first texture takes the skin description with it.
    EXPECT_EQ(Collect({{{"a1", "", "< Default >", true}, {"a2", "", "< Default >"}}}, true),
              Lines{"[Public]"});
    // Each skin starts afresh.
    EXPECT_EQ(Collect({{{"a1", "", "< Default >"}}, {{"b1", "", "< Default >"}}}, true),
              (Lines{"[Public]", "Object=(Name=P.a1,Class=Texture,Description=\"Skin1\")",
                     "Object=(Name=P.b1,Class=Texture,Description=\"Skin2\")"}));
}

TEST(CompileIntFile, DescriptionWrittenOncePerSkin) {
    // Both textures of the first skin describe themselves as Ace once the bracketed part is cut,
    // so only the first line keeps it.
    const std::vector<std::vector<Texture>> skins = {
        {{"a3ace", "ace", "< Default >Ace"}, {"a3T_0ace", "t_0ace", "<Red Team>Ace"}},
        {{"b3ace", "ace", "< Default >Ace"}}};
    EXPECT_EQ(Collect(skins, false),
              (Lines{"[Public]", "Object=(Name=P.a3ace,Class=Texture,Description=\"Ace\")",
                     "Object=(Name=P.a3T_0ace,Class=Texture)",
                     "Object=(Name=P.b3ace,Class=Texture,Description=\"Ace\")"}));
}

} // namespace
} // namespace pellisca
