#pragma once

// A linked GLSL program made from a vertex and a fragment shader source.

#include "render/GlHandles.h"

#include <string>

namespace pellisca {

class GlProgram {
public:
    // Compiles and links; throws PelliscaError with the driver's log, naming
    // the program, when either step fails.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);

    void Use() const;
    GLuint Name() const { return program_.Get(); }
    // The uniform's location; throws when the program has no such uniform.
    GLint Uniform(const char* uniform) const;

private:
    std::string name_;
    GlProgramName program_;
};

} // namespace pellisca
