#include "RenderTestKit.h"
#include "render/SceneRenderer.h"

#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

constexpr int Side = 160;
const Rgb Silver{192, 192, 192};
const Rgb FillGrey{204, 204, 204};

class RendererPixelTest : public testing::Test {
protected:
    Bitmap Draw(int width = Side, int height = Side) {
        return context_->RenderToBitmap(*renderer_, scene_, width, height);
    }
    void SetUp() override {
        context_ = SharedContext(problem_);
        if (context_ == nullptr) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << problem_;
        }
        renderer_ = std::make_unique<SceneRenderer>();
        PrepareScene(scene_);
    }
    void TearDown() override { renderer_.reset(); }

    std::string problem_;
    OffscreenContext* context_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    TScene scene_;
};

TEST_F(RendererPixelTest, SectionColourWhereItsTrianglesAreAndBackgroundElsewhere) {
    scene_.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    const Bitmap image = Draw();
    ASSERT_EQ(image.Width(), Side);
    ASSERT_EQ(image.BitsPerPixel(), 24);
    EXPECT_TRUE(Near(PixelAt(image, 80, 80), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 41, 41), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 118, 118), FillGrey));
    EXPECT_TRUE(Near(PixelAt(image, 38, 80), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 80, 121), Silver));
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), Silver));
}

} // namespace
} // namespace pellisca::test
