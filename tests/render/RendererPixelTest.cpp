/*
 * Draws small scenes through the real renderer into an offscreen bitmap and compares single pixels
 * with colours worked out by hand. The fixture gives each test a new renderer and scene on the
 * shared context; a test edits scene_, calls Draw and samples points a little inside or outside
 * the expected edges. Upload counters on the renderer show when meshes and textures are sent
 * again, which pixels alone cannot tell. Changes made within a test stay in scene_, so its later
 * draws build on the earlier ones.
 */
#include "RenderTestKit.h"
#include "platform/Error.h"
#include "render/SceneRenderer.h"

#include <gtest/gtest.h>
#include <memory>

namespace pellisca::test {
namespace {

// A 160 x 160 view: the quad (-400, -400)-(400, 400) covers pixels 40 to 119.
constexpr int Side = 160;
const Rgb Silver{192, 192, 192};
// Untextured faces come out at 0.8 of full brightness: 0.8 * 255 = 204.
const Rgb FillGrey{204, 204, 204};
const Rgb Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, Yellow{255, 255, 0};

// Red and green on the top row, blue and yellow below.
Bitmap Quadrants(int bitsPerPixel) {
    // The 24-bit image is the source for the other depths, so the three variants cannot differ in
    // colour.
    const Bitmap rgb = Image24(2, 2, {Red, Green, Blue, Yellow});
    if (bitsPerPixel == 24) {
        return rgb;
    }
    Bitmap image(2, 2, bitsPerPixel);
    // Walks the four pixels as one run with no row padding: i = 2 starts at byte 6, which is Blue
    // on the lower row.
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* p = rgb.Pixels().data() + i * 3;
        if (bitsPerPixel == 8) {
            image.Pixels()[i] = static_cast<std::uint8_t>(10 + i);
            // Storing 10 to 13 instead of 0 to 3 means a renderer that ignored the palette would
            // show nearly black texels, not the four colours.
            image.Colors()[10 + i] = {p[0], p[1], p[2], 0};
        } else {
            std::copy(p, p + 3, image.Pixels().data() + i * 4);
            // Fully opaque, so the 32-bit variant must look the same as the other two.
            image.Pixels()[i * 4 + 3] = 255;
        }
    }
    return image;
}

// A negative alpha selects the 24-bit form, which has no alpha channel; 0 to 255 is stored as the
// fourth byte of a 32-bit pixel.
Bitmap Solid(Rgb colour, int alpha = -1) {
    if (alpha < 0) {
        return Image24(1, 1, {colour});
    }
    Bitmap image(1, 1, 32);
    std::copy(colour.begin(), colour.end(), image.Pixels().begin());
    image.Pixels()[3] = static_cast<std::uint8_t>(alpha);
    return image;
}

// SetUp must have found a context before Draw is used, since Draw dereferences both context_ and
// renderer_. The context is borrowed, the renderer and scene belong to the test.
class RendererPixelTest : public testing::Test {
protected:
    void SetUp() override {
        context_ = SharedContext(problem_);
        if (context_ == nullptr) {
            // The skip returns at once, so no renderer is created without a context; TearDown then
            // resets an empty pointer, which does nothing.
            GTEST_SKIP() << "no offscreen OpenGL context: " << problem_;
        }
        // Comes after SharedContext, which has made the context current on this thread.
        renderer_ = std::make_unique<SceneRenderer>();
        PrepareScene(scene_);
    }
    // Destroys the renderer at the end of each test, well before the environment ends the context
    // it was created under.
    void TearDown() override { renderer_.reset(); }

    Bitmap Draw(int width = Side, int height = Side) {
        return context_->RenderToBitmap(*renderer_, scene_, width, height);
    }
    // Sets up the material only; the caller still has to give the actor a mesh, usually by
    // chaining SetMesh on the returned reference.
    TActor& Textured(int n, const Bitmap& image, TextureMode mode) {
        TActor& actor = scene_.Actor(n);
        actor.Material.TextureEnabled = true;
        actor.Material.Texture.Assign(image);
        actor.Material.Mode = mode;
        return actor;
    }

    std::string problem_;
    OffscreenContext* context_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    TScene scene_;
};

TEST_F(RendererPixelTest, SectionColourWhereItsTrianglesAreAndBackgroundElsewhere) {
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    const Bitmap image = Draw();
    ASSERT_EQ(image.Width(), Side);
    ASSERT_EQ(image.Height(), Side);
    ASSERT_EQ(image.BitsPerPixel(), 24);
    // Pixel 41 lies one pixel inside the first covered one, 40, and 118 one inside the last, 119.
    // The second list samples just beyond the edges, at 38 and 121, so a shift or a wrong scale of
    // about two pixels fails.
    for (const auto& [x, y] : {std::pair{80, 80}, {41, 41}, {118, 118}, {41, 118}}) {
        EXPECT_TRUE(Near(PixelAt(image, x, y), FillGrey)) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{38, 80}, {80, 121}, {5, 5}, {150, 150}}) {
        EXPECT_TRUE(Near(PixelAt(image, x, y), Silver)) << x << "," << y;
    }
}

// Every depth gives the same upright picture: the image's top row at the
// top of the quad (v up), colours exact in Replace mode.
TEST_F(RendererPixelTest, TextureIsUprightForEveryDepth) {
    for (const int bits : {8, 24, 32}) {
        SCOPED_TRACE(bits);
        // Actor 1 is reused for each depth, so every round also replaces the texture of the round
        // before.
        Textured(1, Quadrants(bits), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 400, 400));
        const Bitmap image = Draw();
        // Samples sit about five pixels in from the quad's corners, far from the middle where the
        // four texels meet.
        EXPECT_TRUE(Near(PixelAt(image, 45, 45), Red));
        EXPECT_TRUE(Near(PixelAt(image, 114, 45), Green));
        EXPECT_TRUE(Near(PixelAt(image, 45, 114), Blue));
        EXPECT_TRUE(Near(PixelAt(image, 114, 114), Yellow));
    }
}

// The light sits at the camera: 0.4 + 0.6 |cos| of the angle to the view,
// from either side; Replace is never lit.
TEST_F(RendererPixelTest, TextureModesAndHeadlight) {
    // One row of the table: the material, turn and lighting to set, and the colour wanted at the
    // centre of the view. Turn is in degrees about the vertical axis, so the centre stays covered
    // at 60 and 180.
    struct Case {
        const char* Name;
        bool Texture;
        TextureMode Mode;
        Bitmap Image;
        float Turn;
        bool Lighting;
        Rgb Expected;
    };
    const Rgb texel{100, 150, 200};
    // At 60 degrees the light factor is 0.4 + 0.6 * 0.5 = 0.7, so FillGrey gives 204 * 0.7 =
    // 142.8, or 143, and a white texel 255 * 0.7 = 178.5, or 179. From behind, |cos 180| is 1 and
    // the grey stays 204. Decal lets the texel's alpha choose: 255 shows the texel, 0 the fill
    // beneath.
    const Case cases[] = {
        {"untextured square", false, TextureMode::Decal, {}, 0, true, FillGrey},
        {"untextured from behind", false, TextureMode::Decal, {}, 180, true, FillGrey},
        {"untextured at 60 degrees", false, TextureMode::Decal, {}, 60, true, {143, 143, 143}},
        {"untextured at 60 unlit", false, TextureMode::Decal, {}, 60, false, FillGrey},
        {"modulate", true, TextureMode::Modulate, Solid(texel), 0, false, texel},
        {"modulate at 60",
         true,
         TextureMode::Modulate,
         Solid({255, 255, 255}),
         60,
         true,
         {179, 179, 179}},
        {"replace at 60", true, TextureMode::Replace, Solid(texel), 60, true, texel},
        {"decal opaque texel", true, TextureMode::Decal, Solid(texel, 255), 0, false, texel},
        {"decal clear texel", true, TextureMode::Decal, Solid(texel, 0), 0, false, FillGrey},
    };
    // The cases share one actor, so each field a case can vary is written every time; otherwise a
    // turn or a texture would carry over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TActor& actor = scene_.Actor(1);
        actor.SetMesh(QuadMesh(-400, -400, 400, 400));
        actor.Material.TextureEnabled = c.Texture;
        actor.Material.Texture.Assign(c.Image);
        actor.Material.Mode = c.Mode;
        actor.Turn = c.Turn;
        scene_.Lighting = c.Lighting;
        // A tolerance of 1 absorbs the rounding of values such as 142.8 and 178.5.
        EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), c.Expected, 1));
    }
}

TEST_F(RendererPixelTest, KeyColourTexelsShowTheBackground) {
    const Rgb key{255, 0, 255}, kept{10, 200, 30};
    // The left texel has the key colour and the right one does not, so one draw shows both
    // outcomes.
    TActor& actor = Textured(1, Image24(2, 1, {key, kept}), TextureMode::Modulate);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    // The test sets both the blending mode and the alpha source: one makes alpha count, the other
    // derives it from the key colour.
    actor.Material.Blending = BlendingMode::Transparency;
    actor.Material.Alpha = AlphaSource::KeyColor;
    actor.Material.KeyColor = {255, 0, 255};
    const Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 45, 80), Silver));
    // Modulate with lighting off leaves the texel's colour unchanged, so the kept texel can be
    // compared exactly.
    EXPECT_TRUE(Near(PixelAt(image, 114, 80), kept));
}

TEST_F(RendererPixelTest, FixedAlphaBlendsAtHalfOverTheBackground) {
    TActor& actor = Textured(1, Solid(Red), TextureMode::Replace);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    actor.Material.Blending = BlendingMode::Transparency;
    actor.Material.Alpha = AlphaSource::Fixed;
    // Out of 255, so 128 is slightly more than half and the background keeps 127/255.
    actor.Material.FixedAlpha = 128;
    // 255 * 128/255 + 192 * 127/255 and 192 * 127/255.
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), {224, 96, 96}, 2));
}

TEST_F(RendererPixelTest, WireframeDrawsEdgesAndLeavesTheInside) {
    TActor& actor = scene_.Actor(1);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    actor.Material.Polygon = PolygonMode::Lines;
    const Bitmap image = Draw();
    // Finds the smallest red value in part of a row. Searching seven pixels allows a line to land
    // a little to either side of its computed column; a span with no line gives the background's
    // 192, which is above the limit of 170.
    auto darkest = [&image](int x0, int x1, int y) {
        int least = 255;
        for (int x = x0; x <= x1; ++x) {
            least = std::min<int>(least, PixelAt(image, x, y)[0]);
        }
        return least;
    };
    EXPECT_LT(darkest(37, 43, 70), 170) << "left edge";
    EXPECT_LT(darkest(116, 122, 70), 170) << "right edge";
    // The shared edge of the two triangles runs from bottom left to top right, so it crosses row
    // 80 at about column 80.
    EXPECT_LT(darkest(77, 83, 80), 170) << "diagonal";
    // Both points are off that diagonal: on row 70 it passes near column 90, and on row 100 near
    // column 60. One point lies in each triangle.
    EXPECT_TRUE(Near(PixelAt(image, 60, 70), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 100, 100), Silver));
}

TEST_F(RendererPixelTest, BothFacesDrawnUnlessCullingIsAsked) {
    TActor& actor = scene_.Actor(1);
    actor.SetMesh(QuadMesh(-400, -400, 400, 400));
    // Half a turn shows the back of the quad, which covers the same pixels.
    actor.Turn = 180.0f;
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), FillGrey));
    scene_.FaceCulling = true;
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), Silver));
}

TEST_F(RendererPixelTest, HudSitsUprightInTheTopLeftCornerOverTheModel) {
    // Large enough to fill the whole view, so FillGrey beside the HUD proves the model is drawn
    // there too.
    scene_.Actor(1).SetMesh(QuadMesh(-2000, -2000, 2000, 2000));
    scene_.HUD.Visible = true;
    scene_.HUD.Image.Assign(Quadrants(8));
    // The view is not square here, yet the HUD's four colours are still found at equal distances
    // across and down.
    Bitmap image = Draw(160, 120);
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), Red));
    EXPECT_TRUE(Near(PixelAt(image, 58, 5), Green));
    EXPECT_TRUE(Near(PixelAt(image, 5, 58), Blue));
    EXPECT_TRUE(Near(PixelAt(image, 58, 58), Yellow));
    // Together with the sample at 58 this puts the HUD's far corner between pixels 58 and 70 both
    // ways.
    EXPECT_TRUE(Near(PixelAt(image, 70, 70), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 100, 10), FillGrey));
    // The corner turning grey shows that the colours there came from the HUD and that the model
    // lies behind it.
    scene_.HUD.Visible = false;
    image = Draw(160, 120);
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), FillGrey));
}

// Frame 0 covers pixels 40-79, frame 1 pixels 80-119.
TEST_F(RendererPixelTest, ShowingAnotherFrameMovesTheMeshWithoutUploadingIt) {
    TActor& actor = scene_.Actor(1);
    // Two frames 400 units apart: x from -400 to 0, then from 0 to 400.
    actor.SetMesh(QuadMesh(-400, -400, 0, 400, 2, 400.0f));
    Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), Silver));
    // The count must stay at 1 through the frame changes that follow, since both frames belong to
    // the mesh already uploaded.
    EXPECT_EQ(renderer_->MeshUploads(), 1);

    actor.CurrentFrame = 1;
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), FillGrey));

    // Half-way from frame 0 to frame 1: pixels 60-99.
    actor.Mode = AnimationMode::Loop;
    // Start and end must span both frames, because a looping actor blends from the current frame
    // towards the next one in that range.
    actor.StartFrame = 0;
    actor.EndFrame = 1;
    actor.CurrentFrame = 0;
    actor.FrameProgress = 0.5f;
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 55, 80), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 62, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 97, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 104, 80), Silver));

    // Frames past the mesh's last show the last.
    actor.Mode = AnimationMode::None;
    // FrameProgress is still 0.5, so this also shows that left-over progress does not draw a still
    // actor between frames; half-way, pixel 100 would be background.
    actor.CurrentFrame = 7;
    EXPECT_TRUE(Near(PixelAt(Draw(), 100, 80), FillGrey));
    EXPECT_EQ(renderer_->MeshUploads(), 1);

    // An equal mesh counts as new: SetMesh alone causes the second upload, whatever the contents.
    actor.SetMesh(QuadMesh(-400, -400, 0, 400, 2, 400.0f));
    Draw();
    EXPECT_EQ(renderer_->MeshUploads(), 2);
}

TEST_F(RendererPixelTest, OnlyAChangedTextureIsUploadedAgain) {
    Textured(1, Solid(Red), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 0, 400));
    Textured(2, Solid(Blue), TextureMode::Replace).SetMesh(QuadMesh(0, -400, 400, 400));
    Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 2);
    Draw();
    // Drawing an unchanged scene again sends nothing.
    EXPECT_EQ(renderer_->TextureUploads(), 2);

    // Only actor 2 changes, so the count rises by one and actor 1 must still show its red.
    scene_.Actor(2).Material.Texture.Assign(Solid(Green));
    const Bitmap image = Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 3);
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), Red));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), Green));

    scene_.Actor(2).Material.Texture.Assign(Solid(Green)); // the same pixels
    scene_.Actor(1).Material.FixedAlpha = 10;              // unused with Default alpha
    Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 3);

    // FixedAlpha was already changed to 10, but it matters only once the source is Fixed; that
    // switch costs one texture upload.
    scene_.Actor(1).Material.Alpha = AlphaSource::Fixed;
    Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 4);
    // Five draws and four texture uploads later, each of the two meshes has been sent once.
    EXPECT_EQ(renderer_->MeshUploads(), 2);
}

TEST_F(RendererPixelTest, PlayerAndActorTransformsAndVisibility) {
    TActor& actor = scene_.Actor(1);
    actor.SetMesh(QuadMesh(-100, -100, 100, 100));
    // The offsets add up: 200 + 200 = 400 units, or 40 pixels right of the centre, so the actor
    // covers pixels 110 to 129.
    actor.Position.X = 200.0f;
    scene_.Player.Position.X = 200.0f;
    Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 120, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 80, 80), Silver));

    // Scaling the player doubles the actor's own offset as well as its size: 200 + 2 * 200 = 600,
    // with x from 400 to 800, pixels 120 to 159.
    scene_.Player.Scale = {2.0f, 2.0f, 2.0f}; // the actor at 600, 40 pixels wide
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 120, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 138, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 95, 80), Silver));

    actor.Visible = false;
    EXPECT_TRUE(Near(PixelAt(Draw(), 120, 80), Silver));
    actor.Visible = true;
    // The actor is visible again here, so it disappears solely because its parent, the player, is
    // hidden.
    scene_.Player.Visible = false;
    EXPECT_TRUE(Near(PixelAt(Draw(), 120, 80), Silver));
}

// A half-transparent black sheet in front of an opaque blue one: drawn
// first it hides the blue sheet by depth, drawn last it darkens it.
TEST_F(RendererPixelTest, DrawOrderDecidesWhatTransparencyBlendsOver) {
    TActor& sheet = Textured(1, Solid({0, 0, 0}), TextureMode::Replace);
    // The last argument puts the sheet at z = 100, nearer the camera than the blue one at 0.
    sheet.SetMesh(QuadMesh(-400, -400, 400, 400, 1, 0.0f, 100.0f));
    sheet.Material.Blending = BlendingMode::Transparency;
    sheet.Material.Alpha = AlphaSource::Fixed;
    sheet.Material.FixedAlpha = 128;
    Textured(2, Solid(Blue), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 400, 400));
    // Actor 1 comes first: black at 128/255 over the background leaves 192 * 127/255, about 96,
    // and the blue sheet then fails the depth test.
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), {96, 96, 96}, 2));
    // With blue already drawn, the sheet leaves 255 * 127/255 = 127 of it.
    scene_.MoveChildLast(sheet);
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), {0, 0, 127}, 2));
}

TEST_F(RendererPixelTest, PivotShowsItsCubeAndAxesOnlyWhenAsked) {
    TDummyCube& pivot = scene_.DummyCubeVisible;
    pivot.Position.Y = 5.0f; // the x axis through the middle of pixel row 79
    // Column 95 is about 155 units along the positive x axis. Asking for red to lead by 60 rejects
    // the background, whose channels are equal.
    const auto redAxis = [](const Bitmap& image) {
        const Rgb p = PixelAt(image, 95, 79);
        return p[0] > p[1] + 60 && p[0] > p[2] + 60;
    };
    EXPECT_FALSE(redAxis(Draw()));
    pivot.ShowAxes = true;
    EXPECT_TRUE(redAxis(Draw()));

    // Edges at x = 128: pixel column 93.7 on the near face, 92 on the far one.
    pivot.ShowAxes = false;
    pivot.ShowCube = true;
    const Bitmap image = Draw();
    int least = 255;
    // The span takes in both the near edge at 93.7 and the far one at 92.
    for (int x = 90; x <= 96; ++x) {
        least = std::min<int>(least, PixelAt(image, x, 75)[0]);
    }
    EXPECT_LT(least, 170);
    // Inside the outline the background shows, so the cube is drawn as edges, not filled.
    EXPECT_TRUE(Near(PixelAt(image, 80, 70), Silver));
}

TEST_F(RendererPixelTest, OneRendererDrawsTwoScenesInTurn) {
    // Both scenes use actor 1, one on the left half and one on the right, so a renderer that told
    // resources apart by actor number alone would show the wrong one.
    Textured(1, Solid(Red), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 0, 400));
    TScene other;
    PrepareScene(other);
    TActor& actor = other.Actor(1);
    actor.Material.TextureEnabled = true;
    actor.Material.Texture.Assign(Solid(Blue));
    actor.Material.Mode = TextureMode::Replace;
    actor.SetMesh(QuadMesh(0, -400, 400, 400));
    // The second round draws each scene after the other has been drawn, when anything the renderer
    // kept could be mixed up.
    for (int round = 0; round < 2; ++round) {
        Bitmap image = Draw();
        EXPECT_TRUE(Near(PixelAt(image, 60, 80), Red));
        EXPECT_TRUE(Near(PixelAt(image, 100, 80), Silver));
        image = context_->RenderToBitmap(*renderer_, other, Side, Side);
        EXPECT_TRUE(Near(PixelAt(image, 60, 80), Silver));
        EXPECT_TRUE(Near(PixelAt(image, 100, 80), Blue));
    }
}

TEST_F(RendererPixelTest, BadMeshIndexIsAnErrorNotACrash) {
    TMorphMesh mesh = QuadMesh(-400, -400, 400, 400);
    // The quad has vertices 0 to 3, so 4 is the first index out of range.
    mesh.Faces[1].Vertex[2] = 4;
    // Outside the try block: SetMesh accepts the mesh, and the error is expected from the draw.
    scene_.Actor(1).SetMesh(mesh);
    try {
        Draw();
        FAIL() << "no error";
    } catch (const PelliscaError& error) {
        EXPECT_STREQ(error.what(), "Mesh face 1 names vertex 4 of 4 in frame 0");
    }
    // The same renderer must work again once the mesh is replaced.
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), FillGrey));
}

TEST_F(RendererPixelTest, ViewSizesAreCheckedAndFramebuffersFollowTheSize) {
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    // Zero, negative and over-large sizes are refused in either dimension.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, -1}, {8193, 10}, {10, 8193}}) {
        EXPECT_THROW(Draw(width, height), PelliscaError) << width << "x" << height;
    }
    Bitmap image = Draw(100, 50);
    ASSERT_EQ(image.Width(), 100);
    ASSERT_EQ(image.Height(), 50);
    EXPECT_TRUE(Near(PixelAt(image, 50, 25), FillGrey));
    // Goes from 100 x 50 up to 160 x 160, so a framebuffer left at the smaller size would not do.
    // This is the free function, called without naming the context.
    image = RenderToBitmap(*renderer_, scene_, Side, Side);
    ASSERT_EQ(image.Width(), Side);
    EXPECT_TRUE(Near(PixelAt(image, 41, 41), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 38, 38), Silver));
}

} // namespace
} // namespace pellisca::test
