/*
 * Tests what happens across a whole scene and over several draws: the HUD, frames, transforms,
 * draw order, the pivot, and one renderer shared by two scenes. Each test changes the fixture's
 * scene_, draws it and samples pixels, and some also read the renderer's upload counts. Steps
 * within a test depend on each other, because scene_ and the counts carry over from draw to draw.
 */
#include "PixelTestFixture.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

using ScenePixelTest = PixelTest;

TEST_F(ScenePixelTest, HudSitsUprightInTheTopLeftCornerOverTheModel) {
    // Reaches beyond the view on every side, so wherever the HUD is absent the model's grey must
    // show.
    scene_.Actor(1).SetMesh(QuadMesh(-2000, -2000, 2000, 2000));
    scene_.HUD.Visible = true;
    scene_.HUD.Image.Assign(Quadrants(8));
    Bitmap image = Draw(160, 120);
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), Red));
    EXPECT_TRUE(Near(PixelAt(image, 58, 5), Green));
    EXPECT_TRUE(Near(PixelAt(image, 5, 58), Blue));
    EXPECT_TRUE(Near(PixelAt(image, 58, 58), Yellow));
    // Just outside the HUD, whose far corner therefore lies between 58 and 70 in both directions.
    EXPECT_TRUE(Near(PixelAt(image, 70, 70), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 100, 10), FillGrey));
    scene_.HUD.Visible = false;
    image = Draw(160, 120);
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), FillGrey));
}

// Frame 0 covers pixels 40-79, frame 1 pixels 80-119.
TEST_F(ScenePixelTest, ShowingAnotherFrameMovesTheMeshWithoutUploadingIt) {
    TActor& actor = scene_.Actor(1);
    // Frame 1 is the same quad moved 400 units, or 40 pixels, to the right.
    actor.SetMesh(QuadMesh(-400, -400, 0, 400, 2, 400.0f));
    Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), Silver));
    // Both frames went up together, so the later frame changes must not raise this count.
    EXPECT_EQ(renderer_->MeshUploads(), 1);

    actor.CurrentFrame = 1;
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), FillGrey));

    // Half-way from frame 0 to frame 1: pixels 60-99.
    actor.Mode = AnimationMode::Loop;
    actor.StartFrame = 0;
    actor.EndFrame = 1;
    actor.CurrentFrame = 0;
    // Half of the 400-unit step is 200, which gives x from -200 to 200.
    actor.FrameProgress = 0.5f;
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 55, 80), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 62, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 97, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 104, 80), Silver));

    // Frames past the mesh's last show the last.
    actor.Mode = AnimationMode::None;
    // The mesh has frames 0 and 1, so 7 falls back to 1. Progress is still 0.5 and must not matter
    // for a still actor.
    actor.CurrentFrame = 7;
    EXPECT_TRUE(Near(PixelAt(Draw(), 100, 80), FillGrey));
    EXPECT_EQ(renderer_->MeshUploads(), 1);

    // The contents are the same as before, yet a new SetMesh costs an upload.
    actor.SetMesh(QuadMesh(-400, -400, 0, 400, 2, 400.0f));
    Draw();
    EXPECT_EQ(renderer_->MeshUploads(), 2);
}

TEST_F(ScenePixelTest, OnlyAChangedTextureIsUploadedAgain) {
    Textured(1, Solid(Red), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 0, 400));
    Textured(2, Solid(Blue), TextureMode::Replace).SetMesh(QuadMesh(0, -400, 400, 400));
    Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 2);
    Draw();
    // The second draw finds both textures unchanged.
    EXPECT_EQ(renderer_->TextureUploads(), 2);

    scene_.Actor(2).Material.Texture.Assign(Solid(Green));
    const Bitmap image = Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 3);
    // Actor 1 keeps its own texture while actor 2's is replaced.
    EXPECT_TRUE(Near(PixelAt(image, 60, 80), Red));
    EXPECT_TRUE(Near(PixelAt(image, 100, 80), Green));

    scene_.Actor(2).Material.Texture.Assign(Solid(Green)); // the same pixels
    scene_.Actor(1).Material.FixedAlpha = 10;              // unused with Default alpha
    Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 3);

    // The alpha source affects the uploaded texture, so this change alone adds one upload, while
    // the meshes stay at one each.
    scene_.Actor(1).Material.Alpha = AlphaSource::Fixed;
    Draw();
    EXPECT_EQ(renderer_->TextureUploads(), 4);
    EXPECT_EQ(renderer_->MeshUploads(), 2);
}

TEST_F(ScenePixelTest, PlayerAndActorTransformsAndVisibility) {
    TActor& actor = scene_.Actor(1);
    actor.SetMesh(QuadMesh(-100, -100, 100, 100));
    actor.Position.X = 200.0f;
    // Player and actor offsets add to 400 units, 40 pixels right of the centre at 80.
    scene_.Player.Position.X = 200.0f;
    Bitmap image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 120, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 80, 80), Silver));

    // The player's scale also stretches the actor's offset: 200 + 2 * 200 = 600. The quad then
    // spans 400 to 800, or pixels 120 to 159.
    scene_.Player.Scale = {2.0f, 2.0f, 2.0f}; // the actor at 600, 40 pixels wide
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, 120, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 138, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 95, 80), Silver));

    actor.Visible = false;
    EXPECT_TRUE(Near(PixelAt(Draw(), 120, 80), Silver));
    actor.Visible = true;
    // Hiding the parent is enough to hide an actor that is itself visible.
    scene_.Player.Visible = false;
    EXPECT_TRUE(Near(PixelAt(Draw(), 120, 80), Silver));
}

// A half-transparent black sheet in front of an opaque blue one: drawn
// first it hides the blue sheet by depth, drawn last it darkens it.
TEST_F(ScenePixelTest, DrawOrderDecidesWhatTransparencyBlendsOver) {
    TActor& sheet = Textured(1, Solid({0, 0, 0}), TextureMode::Replace);
    // At z = 100 the sheet is in front of the blue quad at z = 0.
    sheet.SetMesh(QuadMesh(-400, -400, 400, 400, 1, 0.0f, 100.0f));
    sheet.Material.Blending = BlendingMode::Transparency;
    sheet.Material.Alpha = AlphaSource::Fixed;
    sheet.Material.FixedAlpha = 128;
    Textured(2, Solid(Blue), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 400, 400));
    // Drawn first, the sheet blends over the background: 192 * 127/255 is about 96.
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), {96, 96, 96}, 2));
    scene_.MoveChildLast(sheet);
    // Now it blends over blue, leaving 255 * 127/255 = 127.
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), {0, 0, 127}, 2));
}

TEST_F(ScenePixelTest, PivotShowsItsCubeAndAxesOnlyWhenAsked) {
    TDummyCube& pivot = scene_.DummyCubeVisible;
    pivot.Position.Y = 5.0f; // the x axis through the middle of pixel row 79
    const auto redAxis = [](const Bitmap& image) {
        const Rgb p = PixelAt(image, 95, 79);
        // The background has equal channels, so a lead of 60 in red can come only from the axis.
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
    // Takes the darkest value over both cube edges, since a thin line may fall on either side of
    // its computed column.
    for (int x = 90; x <= 96; ++x) {
        least = std::min<int>(least, PixelAt(image, x, 75)[0]);
    }
    EXPECT_LT(least, 170);
    // A point within the outline, still background because only edges are drawn.
    EXPECT_TRUE(Near(PixelAt(image, 80, 70), Silver));
}

TEST_F(ScenePixelTest, OneRendererDrawsTwoScenesInTurn) {
    Textured(1, Solid(Red), TextureMode::Replace).SetMesh(QuadMesh(-400, -400, 0, 400));
    TScene other;
    PrepareScene(other);
    // The same actor number as in the first scene, so the number alone cannot identify a mesh or
    // texture.
    TActor& actor = other.Actor(1);
    actor.Material.TextureEnabled = true;
    actor.Material.Texture.Assign(Solid(Blue));
    actor.Material.Mode = TextureMode::Replace;
    actor.SetMesh(QuadMesh(0, -400, 400, 400));
    // Two rounds, so that each scene is drawn again after the other has used the renderer.
    for (int round = 0; round < 2; ++round) {
        Bitmap image = Draw();
        EXPECT_TRUE(Near(PixelAt(image, 60, 80), Red));
        EXPECT_TRUE(Near(PixelAt(image, 100, 80), Silver));
        image = context_->RenderToBitmap(*renderer_, other, Side, Side);
        EXPECT_TRUE(Near(PixelAt(image, 60, 80), Silver));
        EXPECT_TRUE(Near(PixelAt(image, 100, 80), Blue));
    }
}

TEST_F(ScenePixelTest, BadMeshIndexIsAnErrorNotACrash) {
    TMorphMesh mesh = QuadMesh(-400, -400, 400, 400);
    // One past the last of the quad's four vertices, 0 to 3.
    mesh.Faces[1].Vertex[2] = 4;
    scene_.Actor(1).SetMesh(mesh);
    try {
        Draw();
        FAIL() << "no error";
    } catch (const PelliscaError& error) {
        EXPECT_STREQ(error.what(), "Mesh face 1 names vertex 4 of 4 in frame 0");
    }
    // The failed draw must leave the renderer usable for a valid mesh.
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    EXPECT_TRUE(Near(PixelAt(Draw(), 80, 80), FillGrey));
}

TEST_F(ScenePixelTest, ViewSizesAreCheckedAndFramebuffersFollowTheSize) {
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    // Each pair breaks the limits in one dimension, so width and height are checked separately.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, -1}, {8193, 10}, {10, 8193}}) {
        EXPECT_THROW(Draw(width, height), PelliscaError) << width << "x" << height;
    }
    Bitmap image = Draw(100, 50);
    ASSERT_EQ(image.Width(), 100);
    ASSERT_EQ(image.Height(), 50);
    EXPECT_TRUE(Near(PixelAt(image, 50, 25), FillGrey));
    // Larger than the draw before it, so the target has to grow; samples either side of the corner
    // at pixel 40 show that the scale is right too.
    image = RenderToBitmap(*renderer_, scene_, Side, Side);
    ASSERT_EQ(image.Width(), Side);
    EXPECT_TRUE(Near(PixelAt(image, 41, 41), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 38, 38), Silver));
}

} // namespace
} // namespace pellisca::test
