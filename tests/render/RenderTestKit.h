#pragma once

// Shared pieces of the render tests: the one offscreen context of the test
// program, small scenes built in code and pixel reading.

#include "fixtures/SkipReasons.h"
#include "platform/Bitmap.h"
#include "render/OffscreenContext.h"
#include "render/Scene.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellisca::test {

using Rgb = std::array<std::uint8_t, 3>;

// The program's offscreen context, made on first use; null when none can be
// made, with the reason in problem.
OffscreenContext* SharedContext(std::string& problem);

// Skips the test when there is no context.
#define PELLISCA_NEED_CONTEXT(context)                                                             \
    std::string contextProblem_;                                                                   \
    OffscreenContext* context = SharedContext(contextProblem_);                                    \
    if (context == nullptr) {                                                                      \
        GTEST_SKIP() << ::pellisca::test::NoOffscreenOpenGL(contextProblem_);                      \
    }

// A square of two triangles in the plane z, from (x0, y0) to (x1, y1), facing
// +z, texture coordinates (0, 0) at the bottom left to (1, 1) at the top
// right. Each frame shifts it by frameStep along x.
TMorphMesh QuadMesh(float x0, float y0, float x1, float y1, int frames = 1, float frameStep = 0.0f,
                    float z = 0.0f);

// The scene of the pixel tests: camera at (0, 0, 2000) looking at the origin,
// lighting off. With a 160 x 160 view one pixel is 10 units, so the quad
// (-400, -400)-(400, 400) covers pixels 40 to 119.
void PrepareScene(TScene& scene);

// An image given top row first as R, G, B triples.
Bitmap Image24(int width, int height, const std::vector<Rgb>& pixels);

Rgb PixelAt(const Bitmap& image, int x, int y);

// Whether each channel is within tolerance.
testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 0);

} // namespace pellisca::test
