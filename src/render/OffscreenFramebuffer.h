#pragma once

// A framebuffer object to draw a scene into without any window, read back
// as a bitmap. Drawn with 4x multisampling where the driver has it, resolved
// before reading, so edges are smooth and the inside of faces exact.

#include "platform/Bitmap.h"
#include "render/Scene.h"

#include <memory>

namespace pellisca {

class SceneRenderer;

class OffscreenFramebuffer {
public:
    static constexpr int MaxSide = 8192;

    // Needs a current OpenGL 3.3 context, current again at destruction.
    OffscreenFramebuffer();
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    // Makes the buffers for width x height (kept while the size stays) and
    // returns the framebuffer object to draw into. Throws PelliscaError for
    // a side below 1 or above MaxSide or the driver's limit.
    unsigned Prepare(int width, int height);
    // The last drawing as a 24-bit top-down bitmap of the prepared size.
    Bitmap ReadBack();
    // Prepare, draw the scene, read back.
    Bitmap Render(SceneRenderer& renderer, const TScene& scene, int width, int height);

    int Samples() const; // 0 without multisampling

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

} // namespace pellisca
