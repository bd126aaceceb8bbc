#include "platform/Error.h"

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <mutex>
#include <string>

// libepoxy is opened on first use rather than at start: binding it at load
// time costs more than the rest of a short command. Each GL entry point we
// call is defined here, starting at a stub that opens the library, copies
// every entry point from it and calls on; from then on the calls go straight
// through libepoxy's own pointers.

namespace pellisca {

namespace {

void* EpoxyLibrary() {
    static void* handle = [] {
        void* h = dlopen("libepoxy.so.0", RTLD_NOW | RTLD_GLOBAL);
        return h != nullptr ? h : dlopen("libepoxy.so", RTLD_NOW | RTLD_GLOBAL);
    }();
    if (handle == nullptr) {
        throw PelliscaError("Cannot load the OpenGL library (libepoxy.so.0)");
    }
    return handle;
}

void* EpoxySymbol(const char* name) {
    void* symbol = dlsym(EpoxyLibrary(), name);
    if (symbol == nullptr) {
        throw PelliscaError(std::string("The OpenGL library lacks ") + name);
    }
    return symbol;
}

void LoadEntryPoints();

template <auto Slot> struct Lazy;
template <class R, class... A, R (**Slot)(A...)> struct Lazy<Slot> {
    static R Call(A... args) {
        LoadEntryPoints();
        return (*Slot)(args...);
    }
};

} // namespace

} // namespace pellisca

// clang-format off
#define PELLISCA_GL_ENTRY_POINTS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) \
    X(glBindRenderbuffer) X(glBindTexture) X(glBindVertexArray) X(glBlendFuncSeparate) \
    X(glBlitFramebuffer) X(glBufferData) X(glCheckFramebufferStatus) X(glClear) \
    X(glClearColor) X(glClearDepth) X(glColorMask) X(glCompileShader) X(glCompressedTexImage2D) \
    X(glCreateProgram) X(glCreateShader) X(glCullFace) X(glDeleteBuffers) \
    X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) X(glDeleteShader) \
    X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) \
    X(glDetachShader) X(glDisable) X(glDrawArrays) X(glEnable) \
    X(glEnableVertexAttribArray) X(glFinish) X(glFramebufferRenderbuffer) X(glFrontFace) \
    X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures) \
    X(glGenVertexArrays) X(glGetError) X(glGetIntegerv) X(glGetProgramInfoLog) \
    X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString) X(glGetStringi) \
    X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glPolygonMode) \
    X(glReadBuffer) X(glReadPixels) X(glRenderbufferStorageMultisample) X(glShaderSource) \
    X(glTexImage2D) X(glTexParameteri) X(glUniform1f) X(glUniform1i) \
    X(glUniform3f) X(glUniformMatrix3fv) X(glUniformMatrix4fv) X(glUseProgram) \
    X(glVertexAttribPointer) X(glViewport)
// clang-format on

#define PELLISCA_GL_DEFINE(name)                                                                   \
    decltype(epoxy_##name) epoxy_##name = &pellisca::Lazy<&epoxy_##name>::Call;
extern "C" {
PELLISCA_GL_ENTRY_POINTS(PELLISCA_GL_DEFINE)

bool epoxy_is_desktop_gl(void) {
    static auto* const real = reinterpret_cast<decltype(&epoxy_is_desktop_gl)>(
        pellisca::EpoxySymbol("epoxy_is_desktop_gl"));
    return real();
}

int epoxy_gl_version(void) {
    static auto* const real =
        reinterpret_cast<decltype(&epoxy_gl_version)>(pellisca::EpoxySymbol("epoxy_gl_version"));
    return real();
}
}

namespace pellisca {

namespace {

struct EntryPoint {
    void** Slot;
    const char* Name;
};

#define PELLISCA_GL_ENTRY(name) EntryPoint{reinterpret_cast<void**>(&epoxy_##name), "epoxy_" #name},

void LoadEntryPoints() {
    static std::once_flag once;
    std::call_once(once, [] {
        const EntryPoint entries[] = {PELLISCA_GL_ENTRY_POINTS(PELLISCA_GL_ENTRY)};
        for (const EntryPoint& e : entries) {
            *e.Slot = *static_cast<void**>(EpoxySymbol(e.Name));
        }
    });
}

} // namespace

} // namespace pellisca
