// Draw3D's materials as the renderer draws them, through the offscreen
// context: one quad per section facing the camera.

#include "SkinFixture.h"
#include "fixtures/SkipReasons.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"

#include <gtest/gtest.h>
#include <memory>

namespace pellisca::test {
namespace {

using Rgb = std::array<int, 3>;

// One context serves all tests of the program. Tried separates "not yet attempted" from "failed",
// and Problem keeps the reason, so later tests can skip with the same text.
struct SharedOffscreen {
    bool Tried = false;
    std::string Problem;
    std::unique_ptr<OffscreenContext> Context;
};

SharedOffscreen& Offscreen() {
    static SharedOffscreen shared;
    return shared;
}

// Ends the context while the program still runs.
class OffscreenEnvironment : public testing::Environment {
public:
    // Runs after the last test, when each fixture has already released its renderer.
    void TearDown() override { Offscreen().Context.reset(); }
};
// The initialiser registers the environment before main runs. GoogleTest takes ownership of the
// object, so it must not be deleted here.
[[maybe_unused]] testing::Environment* const offscreenEnvironment =
    testing::AddGlobalTestEnvironment(new OffscreenEnvironment);

// 160 x 160 pixels, camera at (0, 0, 2000): one pixel is 10 units, the
// view spans -800 to 800 with y up.
constexpr int Side = 160;
const Rgb Silver{192, 192, 192};

// X0 and Y0 are the lower left corner in scene units. For the plain quad at (200, 200), x starts
// at pixel (200 + 800) / 10 = 100, and the top edge at y = 600 falls on row (800 - 600) / 10 = 20.
struct Quad {
    int Section;
    float X0, Y0; // 400 units a side
};
// Pixel boxes (top-down): plain 100-140 x 20-60, belt 20-60 x 100-140, glass
// 100-140 x 100-140, body 60-100 x 60-100 (under the sprite's 0-64 corner
// only at its top left, which is not looked at).
const Quad Quads[] = {{PlainSection, 200, 200},
                      {BeltSection, -600, -600},
                      {GlassSection, 200, -600},
                      {BodySection, -200, -200}};

TObjeto3D QuadsObject() {
    TObjeto3D objeto;
    objeto.Frames.emplace_back();
    objeto.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Quad& q : Quads) {
        // Must be read before the insert: it is the index of this quad's first corner, for example
        // 8 for the third quad.
        const auto base = static_cast<std::uint16_t>(objeto.Frames[0].size());
        const float x1 = q.X0 + 400, y1 = q.Y0 + 400;
        objeto.Frames[0].insert(objeto.Frames[0].end(),
                                {{q.X0, q.Y0, 0}, {x1, q.Y0, 0}, {x1, y1, 0}, {q.X0, y1, 0}});
        // Both triangles share the diagonal from lower left to upper right, which the line test
        // looks for. Texture indices get no base, since the quads share the same four coordinates.
        for (const std::array<std::uint16_t, 3> corners :
             {std::array<std::uint16_t, 3>{0, 1, 2}, {0, 2, 3}}) {
            TObjeto3DTriangle triangle;
            for (int c = 0; c < 3; ++c) {
                triangle.Vertex[c] = static_cast<std::uint16_t>(base + corners[c]);
                triangle.TexCoord[c] = corners[c];
            }
            triangle.Material = static_cast<std::int8_t>(q.Section - 1);
            objeto.Triangles.push_back(triangle);
        }
    }
    return objeto;
}

class Draw3DPixelTest : public SkinFixture {
protected:
    void SetUp() override {
        SkinFixture::SetUp();
        SharedOffscreen& shared = Offscreen();
        if (!shared.Tried) {
            shared.Tried = true;
            shared.Context = OffscreenContext::Create(shared.Problem);
        }
        if (!shared.Context) {
            GTEST_SKIP() << NoOffscreenOpenGL(shared.Problem);
        }
        shared.Context->MakeCurrent();
        renderer = std::make_unique<SceneRenderer>();
        preview.Objeto = QuadsObject();
        preview.BuildMesh();
        preview.Scene.Lighting = false;
    }
    void TearDown() override { renderer.reset(); }

    Bitmap Draw() {
        preview.Draw3D(project);
        return Offscreen().Context->RenderToBitmap(*renderer, preview.Scene, Side, Side);
    }
    static Rgb At(const Bitmap& image, int x, int y) {
        // Row 0 is the top row and a pixel takes three bytes. The result holds ints, so
        // differences in Near can be negative.
        const std::uint8_t* p = image.Row(y) + x * 3;
        return {p[0], p[1], p[2]};
    }
    static Rgb Of(const PaletteEntry& e) { return {e.R, e.G, e.B}; }
    static testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 1) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(actual[c] - expected[c]) > tolerance) {
                return testing::AssertionFailure()
                       << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") is not ("
                       << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
            }
        }
        return testing::AssertionSuccess();
    }

    std::unique_ptr<SceneRenderer> renderer;
    ProjectNode& skin = project.AddSkin("abcd", "Skin");
};

TEST_F(Draw3DPixelTest, SectionsShowTheirColourKeyAndHalfBlend) {
    AddTexture(skin, PlainSection, "< Default >", 40, "");
    AddImage(skin, BeltSection, "< Default >", HalfKeyed(*palette, 50), "");
    AddTexture(skin, GlassSection, "< Default >", 60, "");
    preview.LoadSkins(project);

    Bitmap image = Draw();
    EXPECT_TRUE(Near(At(image, 120, 40), Of(Colour(40)))) << "plain";
    EXPECT_TRUE(Near(At(image, 2, 150), Silver)) << "background";
    // The belt's left half is palette entry 0: the background shows through.
    EXPECT_TRUE(Near(At(image, 28, 120), Silver)) << "belt, key";
    EXPECT_TRUE(Near(At(image, 52, 120), Of(Colour(50)))) << "belt, colour";
    // Glass at fixed alpha 128 over the background.
    Rgb half;
    // Blends 128 parts glass with 127 parts background, out of 255; the added 127 rounds to the
    // nearest value. A glass channel of 0 gives (24384 + 127) / 255 = 96.
    for (int c = 0; c < 3; ++c) {
        const int glass = Of(Colour(60))[static_cast<std::size_t>(c)];
        half[static_cast<std::size_t>(c)] = (glass * 128 + 192 * 127 + 127) / 255;
    }
    EXPECT_TRUE(Near(At(image, 120, 120), half, 2)) << "glass";

    preview.EnableMaskingChange(project, false);
    // Renders without Draw3D, so the picture shows what EnableMaskingChange alone did to the
    // materials.
    image = Offscreen().Context->RenderToBitmap(*renderer, preview.Scene, Side, Side);
    EXPECT_TRUE(Near(At(image, 28, 120), Of(Colour(0)))) << "belt, masking off";
    EXPECT_TRUE(Near(At(image, 120, 120), Of(Colour(60)))) << "glass, masking off";
}

// "High resolution" draws the DXT1 copy of a true-colour texture, here a
// colour the palette lacks; the 256-colour texture shows its nearest entry.
TEST_F(Draw3DPixelTest, HighResolutionDrawsTheDxt1Copy) {
    const PaletteEntry wanted{100, 150, 200, 0};
    AddImage(skin, PlainSection, "< Default >", SolidRgb(wanted, 16), "");
    AddImage(skin, BeltSection, "< Default >", HalfKeyed(*palette, 50), "");
    preview.LoadSkins(project);
    const Rgb exact{wanted.R, wanted.G, wanted.B};

    const Bitmap p8 = Draw();
    EXPECT_FALSE(Near(At(p8, 120, 40), exact, 8)) << "the palette has no such colour";
    // The toggle does nothing while the project makes no copies.
    preview.HighResolutionChange(project, true);
    EXPECT_FALSE(preview.HighResolutionOffered);
    EXPECT_EQ(
        At(Offscreen().Context->RenderToBitmap(*renderer, preview.Scene, Side, Side), 120, 40),
        At(p8, 120, 40));

    project.Options.HighResolution = HighResolutionCopy::Dxt1;
    Bitmap image = Draw();
    EXPECT_TRUE(preview.HighResolutionOffered);
    // RGB565 end points: within 4 of the colour.
    EXPECT_TRUE(Near(At(image, 120, 40), exact, 4)) << "plain, copy";
    EXPECT_EQ(preview.Scene.Actor(PlainSection).Material.Texture.Image().Width(), 16);
    EXPECT_FALSE(preview.Scene.Actor(PlainSection).Material.Texture.Dxt1().empty());
    // The masked belt keeps its palette and its key.
    EXPECT_TRUE(preview.Scene.Actor(BeltSection).Material.Texture.Dxt1().empty());
    EXPECT_TRUE(Near(At(image, 28, 120), Silver)) << "belt, key";

    preview.HighResolutionChange(project, false);
    image = Offscreen().Context->RenderToBitmap(*renderer, preview.Scene, Side, Side);
    EXPECT_EQ(At(image, 120, 40), At(p8, 120, 40)) << "off: the 256-colour texture again";
}

TEST_F(Draw3DPixelTest, SectionWithoutTextureIsDrawnAsLines) {
    preview.LoadSkins(project);
    const Bitmap image = Draw();
    // Inside the quad the background shows; its outline and diagonal are drawn.
    EXPECT_TRUE(Near(At(image, 70, 70), Silver));
    EXPECT_TRUE(Near(At(image, 90, 90), Silver));
    int dark = 0;
    // The body quad covers pixels 60 to 100 both ways, so its diagonal runs where x + y = 160, and
    // the points (70, 70) and (90, 90) above lie on either side of it. A dark neighbour counts
    // too, as the line may fall one pixel aside. Each of the 36 rows counts once at most, and more
    // than 30 must hit.
    for (int i = 62; i < 98; ++i) {
        const Rgb diagonal = At(image, i, 160 - i);
        const Rgb left = At(image, i - 1, 160 - i);
        const Rgb right = At(image, i + 1, 160 - i);
        for (const Rgb& p : {diagonal, left, right}) {
            if (p[0] < 100 && p[1] < 100 && p[2] < 100) {
                ++dark;
                break;
            }
        }
    }
    EXPECT_GT(dark, 30);
}

TEST_F(Draw3DPixelTest, TalkTextureShowsInTheCornerSprite) {
    AddTexture(skin, TalkSection, "< Default >", 70, "");
    preview.LoadSkins(project);
    Bitmap image = Draw();
    // The middle of the sprite's 64 pixel corner; the next point lies outside both the sprite and
    // the quads.
    EXPECT_TRUE(Near(At(image, 32, 32), Of(Colour(70))));
    EXPECT_TRUE(Near(At(image, 80, 10), Silver));

    // An index of -1 stands for no talk texture. The next draw must hide the sprite without
    // another LoadSkins.
    project.MutableModel().TalkTextureIndex = -1;
    image = Draw();
    EXPECT_TRUE(Near(At(image, 32, 32), Silver));
}

} // namespace
} // namespace pellisca::test
