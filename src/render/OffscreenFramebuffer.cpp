/*
 * Draws into renderbuffers and copies the result to a bitmap in memory. Prepare must come before
 * the drawing and ReadBack after it; Render does the three in order. With multisampling there are
 * two framebuffers, one drawn into and a plain one that ReadBack resolves into. Both are rebuilt
 * when the size changes, and a failed rebuild leaves none, so ReadBack then throws instead of
 * reading a half-made one.
 */
#include "render/OffscreenFramebuffer.h"

#include "platform/Error.h"
#include "render/GlError.h"
#include "render/GlHandles.h"
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace pellisca {

namespace {

constexpr int WantedSamples = 4;

// Tests the framebuffer bound to GL_FRAMEBUFFER, so the caller binds the one it means and attaches
// its buffers first.
void CheckComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw PelliscaError(std::string("Offscreen ") + what + " framebuffer is incomplete (" +
                            GlErrorName(status) + ")");
    }
}

// With 0 samples this gives ordinary single-sampled storage, as the resolve buffer needs.
GlRenderbuffer MakeStorage(GLenum format, int samples, int width, int height) {
    GlRenderbuffer buffer = MakeGlRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

} // namespace

struct OffscreenFramebuffer::Buffers {
    int Samples = 0;
    int Width = 0;
    int Height = 0;
    // Drawn into: multisampled colour and depth.
    GlFramebuffer Draw;
    GlRenderbuffer DrawColor;
    GlRenderbuffer DrawDepth;
    // Resolved into and read from; none without multisampling.
    GlFramebuffer Resolve;
    GlRenderbuffer ResolveColor;
};

OffscreenFramebuffer::OffscreenFramebuffer() : buffers_(std::make_unique<Buffers>()) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A limit of 8 gives 4 samples, 2 gives 2, and 1 gives 0, which turns multisampling and the
    // resolve step off.
    buffers_->Samples = maxSamples >= 2 ? std::min<int>(WantedSamples, maxSamples) : 0;
    ThrowOnGlError("Offscreen framebuffer");
}

OffscreenFramebuffer::~OffscreenFramebuffer() = default;

int OffscreenFramebuffer::Samples() const {
    return buffers_->Samples;
}

unsigned OffscreenFramebuffer::Prepare(int width, int height) {
    Buffers& b = *buffers_;
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    // The smaller limit holds: a driver limit of 16384 still gives 8192, one of 4096 gives 4096.
    const int most = std::min<int>(MaxSide, limit);
    if (width < 1 || height < 1 || width > most || height > most) {
        throw PelliscaError("Offscreen view of " + std::to_string(width) + "x" +
                            std::to_string(height) + " pixels is not possible: 1 to " +
                            std::to_string(most) + " pixels per side");
    }
    if (b.Draw && b.Width == width && b.Height == height) {
        return b.Draw.Get();
    }
    // OpenGL keeps errors until they are read; older ones would be blamed on this set-up by the
    // check at its end.
    DiscardGlErrors();
    b.Draw.Reset();
    b.Resolve.Reset();
    b.Width = b.Height = 0;
    // Colour and depth must have the same number of samples, or the framebuffer is incomplete.
    b.DrawColor = MakeStorage(GL_RGBA8, b.Samples, width, height);
    b.DrawDepth = MakeStorage(GL_DEPTH_COMPONENT24, b.Samples, width, height);
    b.Draw = MakeGlFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, b.Draw.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              b.DrawColor.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              b.DrawDepth.Get());
    try {
        CheckComplete("drawing");
        // glReadPixels cannot read a multisampled framebuffer, so a single-sampled one is needed
        // beside it. It takes colour only, hence no depth buffer.
        if (b.Samples > 0) {
            b.ResolveColor = MakeStorage(GL_RGBA8, 0, width, height);
            b.Resolve = MakeGlFramebuffer();
            glBindFramebuffer(GL_FRAMEBUFFER, b.Resolve.Get());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      b.ResolveColor.Get());
            CheckComplete("resolving");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ThrowOnGlError("Offscreen framebuffer of " + std::to_string(width) + "x" +
                       std::to_string(height));
    } catch (...) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        b.Draw.Reset();
        b.Resolve.Reset();
        throw;
    }
    // Stored only after success, so the shortcut at the top never returns buffers of another size.
    b.Width = width;
    b.Height = height;
    return b.Draw.Get();
}

Bitmap OffscreenFramebuffer::ReadBack() {
    Buffers& b = *buffers_;
    if (!b.Draw) {
        throw PelliscaError("Offscreen framebuffer: nothing was drawn");
    }
    DiscardGlErrors();
    GLuint source = b.Draw.Get();
    if (b.Resolve) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.Draw.Get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.Resolve.Get());
        // Averages the samples of each pixel. Source and target rectangles must be equal in size
        // for a multisampled source.
        glBlitFramebuffer(0, 0, b.Width, b.Height, 0, 0, b.Width, b.Height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = b.Resolve.Get();
    }
    const std::size_t width = static_cast<std::size_t>(b.Width);
    std::vector<std::uint8_t> rgba(width * static_cast<std::size_t>(b.Height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // With a pack buffer bound, glReadPixels would take the pointer as an offset into it. The next
    // two settings make the rows follow each other without gaps, as the size of rgba assumes.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The read buffer belongs to the bound framebuffer, so it is chosen after the bind.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, b.Width, b.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ThrowOnGlError("Offscreen read-back");

    // OpenGL's rows go bottom-up, the bitmap's top-down.
    Bitmap image(b.Width, b.Height, 24);
    // With a height of 3, bitmap row 0 comes from OpenGL row 2 and row 2 from row 0. Each pixel
    // gives its first three bytes, and the alpha is dropped.
    for (int y = 0; y < b.Height; ++y) {
        const std::uint8_t* in =
            rgba.data() + static_cast<std::size_t>(b.Height - 1 - y) * width * 4;
        std::uint8_t* out = image.Row(y);
        for (std::size_t x = 0; x < width; ++x) {
            std::memcpy(out + x * 3, in + x * 4, 3);
        }
    }
    return image;
}

Bitmap OffscreenFramebuffer::Render(SceneRenderer& renderer, const TScene& scene, int width,
                                    int height) {
    const unsigned framebuffer = Prepare(width, height);
    renderer.Render(scene, width, height, framebuffer);
    return ReadBack();
}

} // namespace pellisca
