/*
 * Reads OpenGL's error flags and turns the first into an exception, draining the others so that
 * they are not blamed on later calls. Each glGetError returns one flag and clears it.
 */
#include "render/GlError.h"

#include "platform/Error.h"

#include <cstdio>
#include <epoxy/gl.h>

namespace pellisca {

std::string GlErrorName(unsigned code) {
    switch (code) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default: {
        char text[16];
        // Pads to four digits, so 0x503 gives "0x0503"; the buffer also holds eight digits with
        // the prefix and terminator.
        std::snprintf(text, sizeof text, "0x%04X", code);
        return text;
    }
    }
}

// A lost context may keep reporting; never loop for ever.
constexpr int MaxErrorsRead = 16;

void DiscardGlErrors() {
    // The condition does the work; the count is tested first, so at most 16 flags are read.
    for (int i = 0; i < MaxErrorsRead && glGetError() != GL_NO_ERROR; ++i) {
    }
}

void ThrowOnGlError(const std::string& where) {
    const GLenum first = glGetError();
    if (first == GL_NO_ERROR) {
        return;
    }
    DiscardGlErrors();
    throw PelliscaError(where + ": OpenGL error " + GlErrorName(first));
}

} // namespace pellisca
