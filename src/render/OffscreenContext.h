#pragma once

// An OpenGL 3.3 core context without any window system: EGL on Mesa's
// surfaceless platform. For the command line's pictures, the tests and the
// benchmarks; the desktop program uses its widget's context instead.

#include "platform/Bitmap.h"
#include "render/Scene.h"

#include <memory>
#include <string>

namespace pellisca {

class OffscreenFramebuffer;
class SceneRenderer;
struct TGlInfo;

class OffscreenContext {
public:
    // A context made current on this thread, or null with `problem` telling
    // what is missing ("no EGL display", "EGL_KHR_surfaceless_context
    // missing", "no OpenGL 3.3 core context: ...").
    static std::unique_ptr<OffscreenContext> Create(std::string& problem);
    // Destroy renderers made in this context first.
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current on this thread again; throws PelliscaError.
    void MakeCurrent();

    const std::string& Renderer() const { return renderer_; }
    const std::string& Vendor() const { return vendor_; }
    const std::string& Version() const { return version_; }
    const std::string& ShadingLanguage() const { return shadingLanguage_; }

    // Draws the scene at width x height (1 to OffscreenFramebuffer::MaxSide
    // pixels per side, else PelliscaError) and reads it back as a 24-bit
    // top-down bitmap. The framebuffer is kept for the next call.
    Bitmap RenderToBitmap(SceneRenderer& renderer, const TScene& scene, int width, int height);
    // The framebuffer RenderToBitmap uses, for drawing without reading back.
    OffscreenFramebuffer& Framebuffer();

private:
    friend Bitmap RenderToBitmap(SceneRenderer&, const TScene&, int, int);
    bool IsCurrent(void* eglContext) const;

    struct Egl;
    OffscreenContext(std::unique_ptr<Egl> egl, const TGlInfo& info);

    std::unique_ptr<Egl> egl_;
    std::unique_ptr<OffscreenFramebuffer> framebuffer_;
    std::string renderer_, vendor_, version_, shadingLanguage_;
};

// RenderToBitmap of the offscreen context current on this thread; throws
// PelliscaError when none is.
Bitmap RenderToBitmap(SceneRenderer& renderer, const TScene& scene, int width, int height);

} // namespace pellisca
