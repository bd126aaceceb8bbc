/*
 * Builds an OpenGL 3.3 core context on a hidden window through WGL and draws scenes into its
 * framebuffer. Create goes from window to device context, pixel format, legacy context and core
 * context, each step needing the one before, then enters the new object in a process-wide list.
 * The free RenderToBitmap finds the calling thread's context in that list and passes the drawing
 * on to it. A mutex guards the list, while the contexts themselves stay bound to one thread at a
 * time, as WGL demands.
 */
#include "platform/Error.h"
#include "render/GlInfo.h"
#include "render/OffscreenContext.h"
#include "render/OffscreenFramebuffer.h"

#include <algorithm>
#include <epoxy/wgl.h>
#include <mutex>
#include <vector>
#include <windows.h>

// Windows: WGL on a hidden window of its own (WGL has no context without a
// device context), a first legacy context only to reach
// wglCreateContextAttribsARB, then the 3.3 core context drawn into the
// offscreen framebuffer.

namespace pellisca {

namespace {

// Reads the calling thread's last error, so call it before another Windows call can overwrite the
// code.
std::string LastErrorText(const char* what) {
    return std::string(what) + " failed (Windows error " + std::to_string(::GetLastError()) + ")";
}

// A module that did not load gives null here, which Complete() later reports. The step through
// void (*)() keeps compilers from warning about a cast between unlike function types.
template <typename Function> Function Find(HMODULE module, const char* name) {
    return module == nullptr ? nullptr
                             : reinterpret_cast<Function>(
                                   reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// user32 and gdi32 are loaded with the first context, not at the start of
// every program that links this file: under Wine they cost a few hundredths
// of a second at each start.
struct WindowCalls {
    decltype(&::RegisterClassW) Register = nullptr;
    decltype(&::DefWindowProcW) DefaultProcedure = nullptr;
    decltype(&::CreateWindowExW) Create = nullptr;
    decltype(&::DestroyWindow) Destroy = nullptr;
    decltype(&::GetDC) DeviceOf = nullptr;
    decltype(&::ChoosePixelFormat) ChooseFormat = nullptr;
    decltype(&::SetPixelFormat) SetFormat = nullptr;

    // One missing function makes the whole set unusable; Create checks this before it calls
    // through the pointers.
    bool Complete() const {
        return Register && DefaultProcedure && Create && Destroy && DeviceOf && ChooseFormat &&
               SetFormat;
    }
};

// The first call loads the libraries, and the language makes that initialisation run once even
// with several threads. The modules are not freed, so the pointers stay valid until the program
// ends.
const WindowCalls& Calls() {
    static const WindowCalls calls = [] {
        const HMODULE user = ::LoadLibraryW(L"user32.dll");
        const HMODULE gdi = ::LoadLibraryW(L"gdi32.dll");
        WindowCalls found;
        found.Register = Find<decltype(found.Register)>(user, "RegisterClassW");
        found.DefaultProcedure = Find<decltype(found.DefaultProcedure)>(user, "DefWindowProcW");
        found.Create = Find<decltype(found.Create)>(user, "CreateWindowExW");
        found.Destroy = Find<decltype(found.Destroy)>(user, "DestroyWindow");
        found.DeviceOf = Find<decltype(found.DeviceOf)>(user, "GetDC");
        found.ChooseFormat = Find<decltype(found.ChooseFormat)>(gdi, "ChoosePixelFormat");
        found.SetFormat = Find<decltype(found.SetFormat)>(gdi, "SetPixelFormat");
        return found;
    }();
    return calls;
}

// Registers the window class on first use and hands out its name. Call it only after Complete()
// held, since it uses the loaded pointers unchecked.
const wchar_t* WindowClass() {
    static const wchar_t* const name = [] {
        WNDCLASSW windowClass{};
        // CS_OWNDC gives the window one device context for its whole life, so Egl can keep the
        // handle and need not release it.
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = Calls().DefaultProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelliscaOffscreen";
        Calls().Register(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

struct Registry {
    std::mutex Mutex;
    std::vector<OffscreenContext*> Contexts;
};

// The registry is never deleted, so a context destroyed while the program exits still finds the
// list and its mutex.
Registry& Live() {
    static Registry* const registry = new Registry;
    return *registry;
}

} // namespace

// Owns the WGL handles. The context goes before the window whose device it draws to, and is
// unbound first if it is current on this thread. Null handles are skipped, so a half-built object
// can be destroyed too.
struct OffscreenContext::Egl {
    HWND Window = nullptr;
    HDC Device = nullptr;
    HGLRC Context = nullptr;

    ~Egl() {
        if (Context != nullptr) {
            if (wglGetCurrentContext() == Context) {
                wglMakeCurrent(nullptr, nullptr);
            }
            wglDeleteContext(Context);
        }
        if (Window != nullptr) {
            Calls().Destroy(Window);
        }
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& problem) {
    problem.clear();
    if (!Calls().Complete()) {
        problem = "no OpenGL window: user32.dll or gdi32.dll did not load";
        return nullptr;
    }
    // Holds each handle as soon as it exists, so every early return below frees what was made so
    // far. Only the legacy context is outside it and is deleted by hand.
    auto wgl = std::make_unique<Egl>();
    wgl->Window = Calls().Create(0, WindowClass(), L"Pellisca", WS_POPUP, 0, 0, 16, 16, nullptr,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (wgl->Window == nullptr) {
        problem = "no OpenGL window: " + LastErrorText("CreateWindowEx");
        return nullptr;
    }
    wgl->Device = Calls().DeviceOf(wgl->Window);
    // A window needs its pixel format before a context can be made on its device. Both contexts
    // below share this one.
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cDepthBits = 24;
    const int chosen = Calls().ChooseFormat(wgl->Device, &format);
    if (chosen == 0 || !Calls().SetFormat(wgl->Device, chosen, &format)) {
        problem = "no OpenGL pixel format: " + LastErrorText("SetPixelFormat");
        return nullptr;
    }
    // WGL finds extension functions through a current context, so the legacy one stays current
    // until wglCreateContextAttribsARB has returned.
    HGLRC legacy = wglCreateContext(wgl->Device);
    if (legacy == nullptr || !wglMakeCurrent(wgl->Device, legacy)) {
        problem = "no OpenGL context: " + LastErrorText("wglCreateContext");
        if (legacy != nullptr) {
            wglDeleteContext(legacy);
        }
        return nullptr;
    }
    if (!epoxy_has_wgl_extension(wgl->Device, "WGL_ARB_create_context_profile")) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(legacy);
        problem = "no OpenGL 3.3 core context: WGL_ARB_create_context_profile missing";
        return nullptr;
    }
    // Pairs of attribute name and value, ended by a 0.
    const int wanted[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                          3,
                          WGL_CONTEXT_MINOR_VERSION_ARB,
                          3,
                          WGL_CONTEXT_PROFILE_MASK_ARB,
                          WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                          0};
    wgl->Context = wglCreateContextAttribsARB(wgl->Device, nullptr, wanted);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(legacy);
    if (wgl->Context == nullptr) {
        problem = "no OpenGL 3.3 core context: " + LastErrorText("wglCreateContextAttribsARB");
        return nullptr;
    }
    if (!wglMakeCurrent(wgl->Device, wgl->Context)) {
        problem = "no OpenGL 3.3 core context: it cannot be made current (" +
                  LastErrorText("wglMakeCurrent") + ")";
        return nullptr;
    }
    // Asks the context that is current, hence after wglMakeCurrent. Version holds 3.3 as 33, so a
    // driver giving 3.2 would be refused.
    const TGlInfo info = QueryGlInfo();
    if (info.Version < 33 || !info.Desktop) {
        problem = "no OpenGL 3.3 core context: the driver gives " + info.VersionText;
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(std::move(wgl), info));
    {
        const std::lock_guard lock(Live().Mutex);
        Live().Contexts.push_back(context.get());
    }
    // If this throws, the context's destructor takes it off the list again and, having no
    // framebuffer, makes no OpenGL calls for one.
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

// Leaves the list first, so that no lookup can find an object half destroyed.
OffscreenContext::~OffscreenContext() {
    {
        const std::lock_guard lock(Live().Mutex);
        std::erase(Live().Contexts, this);
    }
    // Deleting the framebuffer needs this context current. If that fails, the object is let go
    // without running its destructor, which would otherwise work on another context or none. The
    // WGL handles are freed afterwards, with egl_.
    if (framebuffer_) {
        try {
            MakeCurrent();
            framebuffer_.reset();
        } catch (const PelliscaError&) {
            (void)framebuffer_.release();
        }
    }
}

void OffscreenContext::MakeCurrent() {
    if (wglGetCurrentContext() == egl_->Context) {
        return;
    }
    if (!wglMakeCurrent(egl_->Device, egl_->Context)) {
        throw PelliscaError("The offscreen OpenGL context cannot be made current: " +
                            LastErrorText("wglMakeCurrent"));
    }
}

Bitmap OffscreenContext::RenderToBitmap(SceneRenderer& renderer, const TScene& scene, int width,
                                        int height) {
    MakeCurrent();
    return framebuffer_->Render(renderer, scene, width, height);
}

bool OffscreenContext::IsCurrent(void* context) const {
    return context != nullptr && context == egl_->Context;
}

OffscreenFramebuffer& OffscreenContext::Framebuffer() {
    return *framebuffer_;
}

// The lock covers the search but not the drawing, so the context must live until the call returns.
Bitmap RenderToBitmap(SceneRenderer& renderer, const TScene& scene, int width, int height) {
    void* const current = wglGetCurrentContext();
    OffscreenContext* found = nullptr;
    {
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
