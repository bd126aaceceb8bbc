/*
 * Builds the small textures of the pixel tests and prepares their fixture. SetUp gets the shared
 * context first, then the renderer, which cannot be made without a current context, and then the
 * scene. Textured puts an image on an actor and Draw renders the result.
 */
#include "PixelTestFixture.h"

#include "fixtures/SkipReasons.h"

#include <algorithm>

namespace pellisca::test {

Bitmap Quadrants(int bitsPerPixel) {
    const Bitmap rgb = Image24(2, 2, {Red, Green, Blue, Yellow});
    if (bitsPerPixel == 24) {
        return rgb;
    }
    Bitmap image(2, 2, bitsPerPixel);
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* p = rgb.Pixels().data() + i * 3;
        if (bitsPerPixel == 8) {
            // The indices run from 10 to 13, so the colours come out right only through a palette
            // lookup at the stored index.
            image.Pixels()[i] = static_cast<std::uint8_t>(10 + i);
            image.Colors()[10 + i] = {p[0], p[1], p[2], 0};
        } else {
            std::copy(p, p + 3, image.Pixels().data() + i * 4);
            image.Pixels()[i * 4 + 3] = 255;
        }
    }
    return image;
}

Bitmap Solid(Rgb colour, int alpha) {
    if (alpha < 0) {
        return Image24(1, 1, {colour});
    }
    Bitmap image(1, 1, 32);
    std::copy(colour.begin(), colour.end(), image.Pixels().begin());
    image.Pixels()[3] = static_cast<std::uint8_t>(alpha);
    return image;
}

void PixelTest::SetUp() {
    context_ = SharedContext(problem_);
    if (context_ == nullptr) {
        // The skip returns from SetUp, so renderer_ stays null and the test body does not run.
        GTEST_SKIP() << NoOffscreenOpenGL(problem_);
    }
    renderer_ = std::make_unique<SceneRenderer>();
    PrepareScene(scene_);
}

Bitmap PixelTest::Draw(int width, int height) {
    return context_->RenderToBitmap(*renderer_, scene_, width, height);
}

TActor& PixelTest::Textured(int n, const Bitmap& image, TextureMode mode) {
    TActor& actor = scene_.Actor(n);
    actor.Material.TextureEnabled = true;
    actor.Material.Texture.Assign(image);
    actor.Material.Mode = mode;
    return actor;
}

} // namespace pellisca::test
