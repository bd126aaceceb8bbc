/*
 * Gives an OpenGL object name a single owner that can be moved but not copied, with 0 for owning
 * nothing. The deleting function is a template argument, so the aliases are separate types and a
 * buffer handle cannot stand in for a texture handle.
 */
#pragma once

// Owning handles of OpenGL object names: each frees its object when it goes,
// so the context that made it must be current then.

#include <epoxy/gl.h>
#include <utility>

namespace pellisca {

template <void (*Delete)(GLuint)> class GlHandle {
public:
    GlHandle() = default;
    // Takes ownership: the name must not be deleted elsewhere or given to a second handle.
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    // The source is left with 0, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test, moving a handle onto itself would delete its object.
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0) {
            Delete(name_);
            // Makes a second Reset, or the destructor after it, do nothing.
            name_ = 0;
        }
    }

private:
    GLuint name_ = 0;
};

// Declared ahead of the aliases, which use these functions as template arguments.
void DeleteGlBuffer(GLuint name);
void DeleteGlVertexArray(GLuint name);
void DeleteGlTexture(GLuint name);
void DeleteGlFramebuffer(GLuint name);
void DeleteGlRenderbuffer(GLuint name);
void DeleteGlProgram(GLuint name);

using GlBuffer = GlHandle<DeleteGlBuffer>;
using GlVertexArray = GlHandle<DeleteGlVertexArray>;
using GlTexture = GlHandle<DeleteGlTexture>;
using GlFramebuffer = GlHandle<DeleteGlFramebuffer>;
using GlRenderbuffer = GlHandle<DeleteGlRenderbuffer>;
using GlProgramName = GlHandle<DeleteGlProgram>;

GlBuffer MakeGlBuffer();
GlVertexArray MakeGlVertexArray();
GlTexture MakeGlTexture();
GlFramebuffer MakeGlFramebuffer();
GlRenderbuffer MakeGlRenderbuffer();

} // namespace pellisca
