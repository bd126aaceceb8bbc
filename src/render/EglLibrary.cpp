/*
 * Defines the EGL functions itself and passes each call on to the real library. A wrapper's static
 * pointer is filled through EglSymbol on the first call, and later calls go straight through it
 * with the same arguments and result. Opening the library or finding a function can fail, which
 * surfaces as a PelliscaError from the wrapper.
 */
#include "platform/Error.h"

#include <EGL/egl.h>
#include <dlfcn.h>
#include <string>

// libEGL is opened on first use rather than at start, like libepoxy
// (GlEntryPoints.cpp): most commands draw nothing. Each function below
// forwards to the library's own of the same name.

namespace pellisca {

namespace {

// The handle is static for each Function type, so each signature opens the library once; dlopen
// gives back the library already loaded. A failed open is remembered as null, and later calls
// throw without searching again.
template <class Function> Function* EglSymbol(const char* name) {
    static void* handle = [] {
        // RTLD_NOW makes unresolved symbols fail here rather than in a later call, and RTLD_GLOBAL
        // offers the library's symbols to libraries loaded afterwards. The name without a version
        // is the fallback.
        void* h = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        return h != nullptr ? h : dlopen("libEGL.so", RTLD_NOW | RTLD_GLOBAL);
    }();
    if (handle == nullptr) {
        throw PelliscaError("Cannot load the EGL library (libEGL.so.1)");
    }
    // Looking through the handle finds the library's function. A search of the whole program could
    // find the wrapper of the same name below, which would then call itself.
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw PelliscaError(std::string("The EGL library lacks ") + name);
    }
    return reinterpret_cast<Function*>(symbol);
}

} // namespace

} // namespace pellisca

// The pointer's type comes from the EGL header's declaration and the looked-up string from the
// same name, so the two cannot differ. If EglSymbol throws, the static stays uninitialised and the
// next call tries again.
#define PELLISCA_EGL(name) static auto* const real = pellisca::EglSymbol<decltype(name)>(#name)

extern "C" {

EGLBoolean eglBindAPI(EGLenum api) {
    PELLISCA_EGL(eglBindAPI);
    return real(api);
}
EGLBoolean eglChooseConfig(EGLDisplay dpy, const EGLint* attribs, EGLConfig* configs, EGLint size,
                           EGLint* count) {
    PELLISCA_EGL(eglChooseConfig);
    return real(dpy, attribs, configs, size, count);
}
EGLContext eglCreateContext(EGLDisplay dpy, EGLConfig config, EGLContext share,
                            const EGLint* attribs) {
    PELLISCA_EGL(eglCreateContext);
    return real(dpy, config, share, attribs);
}
EGLBoolean eglDestroyContext(EGLDisplay dpy, EGLContext ctx) {
    PELLISCA_EGL(eglDestroyContext);
    return real(dpy, ctx);
}
EGLContext eglGetCurrentContext(void) {
    PELLISCA_EGL(eglGetCurrentContext);
    return real();
}
EGLDisplay eglGetCurrentDisplay(void) {
    PELLISCA_EGL(eglGetCurrentDisplay);
    return real();
}
EGLDisplay eglGetDisplay(EGLNativeDisplayType display) {
    PELLISCA_EGL(eglGetDisplay);
    return real(display);
}
EGLint eglGetError(void) {
    PELLISCA_EGL(eglGetError);
    return real();
}
__eglMustCastToProperFunctionPointerType eglGetProcAddress(const char* name) {
    PELLISCA_EGL(eglGetProcAddress);
    return real(name);
}
EGLBoolean eglInitialize(EGLDisplay dpy, EGLint* major, EGLint* minor) {
    PELLISCA_EGL(eglInitialize);
    return real(dpy, major, minor);
}
EGLBoolean eglMakeCurrent(EGLDisplay dpy, EGLSurface draw, EGLSurface read, EGLContext ctx) {
    PELLISCA_EGL(eglMakeCurrent);
    return real(dpy, draw, read, ctx);
}
const char* eglQueryString(EGLDisplay dpy, EGLint name) {
    PELLISCA_EGL(eglQueryString);
    return real(dpy, name);
}

} // extern "C"
