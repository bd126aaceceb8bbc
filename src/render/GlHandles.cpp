/*
 * Makes and frees the OpenGL objects that GlHandle owns. The Delete functions give OpenGL's calls
 * the single-name form the template needs, and the Make functions wrap a new name at once, so
 * ownership starts there. Both need a current context.
 */
#include "render/GlHandles.h"

#include "platform/Error.h"

#include <string>

namespace pellisca {

void DeleteGlBuffer(GLuint name) {
    // OpenGL expects a count and an array; the parameter's address serves as an array of one.
    glDeleteBuffers(1, &name);
}

void DeleteGlVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}

void DeleteGlTexture(GLuint name) {
    glDeleteTextures(1, &name);
}

void DeleteGlFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}

void DeleteGlRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}

void DeleteGlProgram(GLuint name) {
    glDeleteProgram(name);
}

namespace {

// The callers start with 0, so a generating call that fails and writes nothing is caught here too.
GLuint Checked(GLuint name, const char* what) {
    if (name == 0) {
        throw PelliscaError(std::string("OpenGL could not make a ") + what);
    }
    return name;
}

} // namespace

GlBuffer MakeGlBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(Checked(name, "buffer"));
}

GlVertexArray MakeGlVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(Checked(name, "vertex array"));
}

GlTexture MakeGlTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(Checked(name, "texture"));
}

GlFramebuffer MakeGlFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(Checked(name, "framebuffer"));
}

GlRenderbuffer MakeGlRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return GlRenderbuffer(Checked(name, "renderbuffer"));
}

} // namespace pellisca
