/*
 * Opens an OpenGL context through EGL with no surface at all and renders scenes in it to bitmaps.
 * Create goes from display to API, configuration, context and framebuffer, and stops with a
 * problem text at the first step that fails. Live contexts are listed in a registry under a mutex,
 * which lets the free RenderToBitmap find the one current on the calling thread. OpenGL calls act
 * on the current context, so the framebuffer is made, used and destroyed only after its own
 * context has been made current.
 */
#include "render/OffscreenContext.h"

#include "platform/Error.h"
#include "render/GlInfo.h"
#include "render/OffscreenFramebuffer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace pellisca {

namespace {

// eglGetError also resets the code, so this must run right after the failed call, before another
// EGL call replaces it. A known code reads like "EGL error 0x3009 (EGL_BAD_MATCH)", an unknown one
// has just the number. The longest text takes 38 characters, which fits the buffer.
std::string EglErrorText() {
    const EGLint code = eglGetError();
    const char* name = nullptr;
    switch (code) {
    case EGL_NOT_INITIALIZED:
        name = "EGL_NOT_INITIALIZED";
        break;
    case EGL_BAD_ACCESS:
        name = "EGL_BAD_ACCESS";
        break;
    case EGL_BAD_ALLOC:
        name = "EGL_BAD_ALLOC";
        break;
    case EGL_BAD_ATTRIBUTE:
        name = "EGL_BAD_ATTRIBUTE";
        break;
    case EGL_BAD_CONFIG:
        name = "EGL_BAD_CONFIG";
        break;
    case EGL_BAD_CONTEXT:
        name = "EGL_BAD_CONTEXT";
        break;
    case EGL_BAD_DISPLAY:
        name = "EGL_BAD_DISPLAY";
        break;
    case EGL_BAD_MATCH:
        name = "EGL_BAD_MATCH";
        break;
    case EGL_BAD_PARAMETER:
        name = "EGL_BAD_PARAMETER";
        break;
    default:
        break;
    }
    char text[48];
    std::snprintf(text, sizeof text, "EGL error 0x%04X%s%s%s", static_cast<unsigned>(code),
                  name ? " (" : "", name ? name : "", name ? ")" : "");
    return text;
}

// Whether a blank-separated extension list names the extension.
bool HasExtension(const char* list, const char* extension) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(extension);
    for (const char* p = list; (p = std::strstr(p, extension)) != nullptr; p += length) {
        // strstr also finds the name inside a longer one, so a hit counts only between blanks or
        // the ends of the list; otherwise the search goes on behind it.
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// The surfaceless platform's display, initialised, or EGL_NO_DISPLAY.
EGLDisplay SurfacelessDisplay() {
    // Asked without a display, EGL lists its client extensions, which are needed before a display
    // exists. It returns null where it cannot do so, and HasExtension takes that as an empty list.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(client, "EGL_MESA_platform_surfaceless") ||
        !HasExtension(client, "EGL_EXT_platform_base")) {
        return EGL_NO_DISPLAY;
    }
    // An extension function may not be exported by the EGL library, so its address is looked up at
    // run time.
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        return EGL_NO_DISPLAY;
    }
    return display;
}

EGLDisplay DefaultDisplay() {
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    // Initialising a display that is already initialised succeeds without effect, so a second
    // context can come this way too.
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        return EGL_NO_DISPLAY;
    }
    return display;
}

// The live contexts, so that the one current on a thread can be found.
// Never destroyed: a context may outlive the program's static objects.
struct Registry {
    // Guards Contexts; contexts on different threads may be created, destroyed and looked up at
    // the same time.
    std::mutex Mutex;
    std::vector<OffscreenContext*> Contexts;
};

Registry& Live() {
    static Registry* const registry = new Registry;
    return *registry;
}

} // namespace

// The display is left initialised when a context goes: EGL displays are
// shared in the process, and terminating one would end every other context
// made on it. EGL finishes it at exit.
struct OffscreenContext::Egl {
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;

    ~Egl() {
        if (Context != EGL_NO_CONTEXT) {
            // EGL puts off destroying a context while it is current, so it is released from this
            // thread first.
            if (eglGetCurrentContext() == Context) {
                eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            }
            eglDestroyContext(Display, Context);
        }
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& problem) {
    problem.clear();
    // Owns the display and context from here on, so the early returns below clean up whatever was
    // made so far.
    auto egl = std::make_unique<Egl>();
    egl->Display = SurfacelessDisplay();
    if (egl->Display == EGL_NO_DISPLAY) {
        egl->Display = DefaultDisplay();
    }
    if (egl->Display == EGL_NO_DISPLAY) {
        problem = "no EGL display: neither the surfaceless platform nor the default display "
                  "could be opened";
        return nullptr;
    }
    const char* extensions = eglQueryString(egl->Display, EGL_EXTENSIONS);
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        problem = "EGL_KHR_surfaceless_context missing";
        return nullptr;
    }
    // The bound API is a per-thread setting that starts as OpenGL ES; without this call
    // eglCreateContext would not make a desktop context.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        problem = "no OpenGL 3.3 core context: EGL does not offer desktop OpenGL (" +
                  EglErrorText() + ")";
        return nullptr;
    }
    // No window surface is ever made, so any surface type will do.
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // Without a matching configuration the context can still be made with none at all, if the
    // display has the extension for that.
    if (eglChooseConfig(egl->Display, configWanted, &config, 1, &configCount) != EGL_TRUE ||
        configCount < 1) {
        if (!HasExtension(extensions, "EGL_KHR_no_config_context")) {
            problem = "no OpenGL 3.3 core context: EGL has no configuration for desktop OpenGL";
            return nullptr;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION,
                                    3,
                                    EGL_CONTEXT_MINOR_VERSION,
                                    3,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                    EGL_NONE};
    egl->Context = eglCreateContext(egl->Display, config, EGL_NO_CONTEXT, contextWanted);
    if (egl->Context == EGL_NO_CONTEXT) {
        problem = "no OpenGL 3.3 core context: " + EglErrorText();
        return nullptr;
    }
    if (eglMakeCurrent(egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->Context) != EGL_TRUE) {
        problem = "no OpenGL 3.3 core context: it cannot be made current (" + EglErrorText() + ")";
        return nullptr;
    }
    // Describes the context current on this thread, so it has to come after eglMakeCurrent. The
    // version is compared as a number in which 3.3 is 33.
    const TGlInfo info = QueryGlInfo();
    if (info.Version < 33 || !info.Desktop) {
        problem = "no OpenGL 3.3 core context: the driver gives " + info.VersionText;
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here the context owns the EGL
    // handles.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(std::move(egl), info));
    {
        const std::lock_guard lock(Live().Mutex);
        Live().Contexts.push_back(context.get());
    }
    // The context is already registered. If the framebuffer fails, returning null destroys the
    // context, and its destructor takes it off the list again.
    try {
        context->framebuffer_ = std::make_unique<OffscreenFramebuffer>();
    } catch (const PelliscaError& error) {
        problem = std::string("no offscreen framebuffer: ") + error.what();
        return nullptr;
    }
    return context;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Egl> egl, const TGlInfo& info)
    : egl_(std::move(egl)), renderer_(info.Renderer), vendor_(info.Vendor),
      version_(info.VersionText), shadingLanguage_(info.ShadingLanguage) {}

// Leaves the registry first, so that no lookup finds a context half destroyed. Then the
// framebuffer goes while its context is current, and egl_ follows as a member. The thread is left
// with no current context, even if another one was current before.
OffscreenContext::~OffscreenContext() {
    {
        const std::lock_guard lock(Live().Mutex);
        std::erase(Live().Contexts, this);
    }
    if (framebuffer_) {
        try {
            MakeCurrent();
            framebuffer_.reset();
        } catch (const PelliscaError&) {
            // Without the context its objects are gone with it.
            (void)framebuffer_.release();
        }
    }
}

void OffscreenContext::MakeCurrent() {
    // Skips eglMakeCurrent when nothing would change, since that call also flushes the context's
    // pending commands.
    if (eglGetCurrentContext() == egl_->Context) {
        return;
    }
    if (eglMakeCurrent(egl_->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->Context) != EGL_TRUE) {
        throw PelliscaError("The offscreen OpenGL context cannot be made current: " +
                            EglErrorText());
    }
}

Bitmap OffscreenContext::RenderToBitmap(SceneRenderer& renderer, const TScene& scene, int width,
                                        int height) {
    // Another context may have been made current since the last call.
    MakeCurrent();
    return framebuffer_->Render(renderer, scene, width, height);
}

bool OffscreenContext::IsCurrent(void* eglContext) const {
    // With nothing current EGL reports EGL_NO_CONTEXT, which must match no context.
    return eglContext != EGL_NO_CONTEXT && eglContext == egl_->Context;
}

OffscreenFramebuffer& OffscreenContext::Framebuffer() {
    return *framebuffer_;
}

} // namespace pellisca

namespace pellisca {

Bitmap RenderToBitmap(SceneRenderer& renderer, const TScene& scene, int width, int height) {
    const EGLContext current = eglGetCurrentContext();
    OffscreenContext* found = nullptr;
    {
        // The lock covers just the search, not the rendering. A context is current on one thread
        // at most, so at most one entry matches.
        const std::lock_guard lock(Live().Mutex);
        for (OffscreenContext* context : Live().Contexts) {
            if (context->IsCurrent(current)) {
                found = context;
            }
        }
    }
    if (found == nullptr) {
        throw PelliscaError("RenderToBitmap: no offscreen OpenGL context is current");
    }
    return found->RenderToBitmap(renderer, scene, width, height);
}

} // namespace pellisca
