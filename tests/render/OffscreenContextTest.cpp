/*
 * Checks how rendering depends on which OpenGL context is current. The tests take the shared
 * context, release it through a scope guard and expect the renderer's constructor and the free
 * RenderToBitmap to throw, while the context's own RenderToBitmap still draws. The last test makes
 * and destroys a second context, after which the first has to be made current by hand before it
 * draws again.
 */
#include "RenderTestKit.h"
#include "platform/Error.h"
#include "render/SceneRenderer.h"

#include <cstdio>
#ifdef _WIN32
#include <epoxy/wgl.h>
#else
#include <EGL/egl.h>
#endif
#include <gtest/gtest.h>

namespace pellisca::test {
namespace {

// The context made current again at the end of a test that released it.
class ReleasedContext {
public:
    explicit ReleasedContext(OffscreenContext& context) : context_(context) {
#ifdef _WIN32
        wglMakeCurrent(nullptr, nullptr);
#else
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
#endif
    }
    // Runs however the scope is left, by an exception too, so later tests find the shared context
    // current.
    ~ReleasedContext() {
        context_.MakeCurrent();
    }
    ReleasedContext(const ReleasedContext&) = delete;
    ReleasedContext& operator=(const ReleasedContext&) = delete;

private:
    OffscreenContext& context_;
};

TEST(OffscreenContextTest, DescribesAnOpenGL33CoreContext) {
    PELLISCA_NEED_CONTEXT(context);
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(context->Version().c_str(), "%d.%d", &major, &minor), 2)
        << context->Version();
    // Folds the version into one number: 3.3 gives 33 and 4.0 gives 40, which passes although its
    // minor is below 3.
    EXPECT_GE(major * 10 + minor, 33) << context->Version();
    EXPECT_FALSE(context->Renderer().empty());
    EXPECT_FALSE(context->Vendor().empty());
    EXPECT_FALSE(context->ShadingLanguage().empty());
}

TEST(OffscreenContextTest, NothingIsDrawnWithoutACurrentContext) {
    PELLISCA_NEED_CONTEXT(context);
    // Made while the context is current, as the constructor throws without one. It outlives both
    // guards below, so it is destroyed with the context current again.
    SceneRenderer renderer;
    TScene scene;
    {
        const ReleasedContext released(*context);
        try {
            SceneRenderer orphan;
            ADD_FAILURE() << "a renderer without a context";
        } catch (const PelliscaError& error) {
            EXPECT_STREQ(error.what(), "SceneRenderer: no OpenGL context is current");
        }
        try {
            RenderToBitmap(renderer, scene, 8, 8);
            ADD_FAILURE() << "a picture without a context";
        } catch (const PelliscaError& error) {
            EXPECT_STREQ(error.what(), "RenderToBitmap: no offscreen OpenGL context is current");
        }
    }
    // The context's own call makes it current first.
    {
        const ReleasedContext released(*context);
        EXPECT_EQ(context->RenderToBitmap(renderer, scene, 8, 8).Width(), 8);
    }
}

// Contexts share the EGL display: one going must leave the other working.
TEST(OffscreenContextTest, ASecondContextComesAndGoesBesideTheFirst) {
    PELLISCA_NEED_CONTEXT(context);
    TScene scene;
    PrepareScene(scene);
    scene.Actor(1).SetMesh(QuadMesh(-400, -400, 400, 400));
    SceneRenderer renderer;
    {
        std::string problem;
        std::unique_ptr<OffscreenContext> second = OffscreenContext::Create(problem);
        ASSERT_TRUE(second) << problem;
        // Declared after its context, so it is destroyed first, while that context still exists.
        SceneRenderer secondRenderer;
        EXPECT_TRUE(Near(PixelAt(RenderToBitmap(secondRenderer, scene, 160, 160), 80, 80),
                         {204, 204, 204}));
    }
    context->MakeCurrent();
    EXPECT_TRUE(Near(PixelAt(RenderToBitmap(renderer, scene, 160, 160), 80, 80), {204, 204, 204}));
}

} // namespace
} // namespace pellisca::test
