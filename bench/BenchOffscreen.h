#pragma once

// The offscreen OpenGL context of the benchmarks with a renderer made in it;
// the renderer goes first, while its context is still there.

#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"

#include <memory>
#include <string>

namespace pellisca {

struct BenchOffscreen {
    std::unique_ptr<OffscreenContext> Context;
    std::unique_ptr<SceneRenderer> Renderer;
    std::string Problem; // why there is no context

    BenchOffscreen() {
        Context = OffscreenContext::Create(Problem);
        if (Context) {
            Renderer = std::make_unique<SceneRenderer>();
        }
    }
    ~BenchOffscreen() { Renderer.reset(); }
};

} // namespace pellisca
