#pragma once

// The fixture of the pixel tests: a fresh renderer on the shared offscreen
// context and a scene seen from (0, 0, 2000) with lighting off.

#include "RenderTestKit.h"
#include "render/SceneRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pellisca::test {

// A 160 x 160 view: the quad (-400, -400)-(400, 400) covers pixels 40 to 119.
constexpr int Side = 160;
inline const Rgb Silver{192, 192, 192};
inline const Rgb FillGrey{204, 204, 204}; // untextured faces, 0.8
inline const Rgb Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, Yellow{255, 255, 0};

// 2 x 2: red and green on the top row, blue and yellow below; 8, 24 or 32 bits.
Bitmap Quadrants(int bitsPerPixel);
// 1 x 1: 24 bits, or 32 bits with the given alpha.
Bitmap Solid(Rgb colour, int alpha = -1);

class PixelTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { renderer_.reset(); }

    Bitmap Draw(int width = Side, int height = Side);
    // Actor n with the texture on in the given mode.
    TActor& Textured(int n, const Bitmap& image, TextureMode mode);

    std::string problem_;
    OffscreenContext* context_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    TScene scene_;
};

} // namespace pellisca::test
