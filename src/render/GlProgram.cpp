/*
 * Builds a GLSL program from two sources, putting the driver's log into the exception when
 * compiling or linking fails. The constructor compiles both shaders, links them and detaches them;
 * the shaders are deleted as it ends, while the program lives on in its handle. Use and Uniform
 * then work on that linked program. A current context is needed throughout.
 */
#include "render/GlProgram.h"

#include "platform/Error.h"
#include "render/GlError.h"

#include <vector>

namespace pellisca {

namespace {

// The driver's log, without its trailing line breaks.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 0) {
        return "(no log)";
    }
    // The extra zero byte ends the text even if the driver writes nothing or fills the whole
    // length.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // Built from the pointer, so the string stops at the first zero instead of taking the vector's
    // full size.
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) {
        log.pop_back();
    }
    return log;
}

// Owns one shader for the length of a scope. An object that exists has compiled, since the
// constructor throws otherwise.
class ShaderObject {
public:
    ShaderObject(GLenum kind, const char* source, const std::string& what)
        : shader_(glCreateShader(kind)) {
        if (shader_ == 0) {
            throw PelliscaError(what + ": OpenGL could not make a shader");
        }
        glShaderSource(shader_, 1, &source, nullptr);
        glCompileShader(shader_);
        GLint ok = GL_FALSE;
        glGetShaderiv(shader_, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            // The log must be read before the shader is deleted. The deletion is done by hand
            // because a destructor does not run when its own constructor throws.
            const std::string log = InfoLog(shader_, false);
            glDeleteShader(shader_);
            throw PelliscaError(what + " does not compile: " + log);
        }
    }
    ~ShaderObject() { glDeleteShader(shader_); }
    ShaderObject(const ShaderObject&) = delete;
    ShaderObject& operator=(const ShaderObject&) = delete;
    GLuint Get() const { return shader_; }

private:
    GLuint shader_;
};

} // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
    // Being locals, both shaders are deleted on return and on a throw; if the fragment shader
    // fails, the vertex shader is still freed.
    const ShaderObject vertex(GL_VERTEX_SHADER, vertexSource, "Vertex shader of " + name);
    const ShaderObject fragment(GL_FRAGMENT_SHADER, fragmentSource, "Fragment shader of " + name);
    program_ = GlProgramName(glCreateProgram());
    if (!program_) {
        throw PelliscaError(name + ": OpenGL could not make a program");
    }
    glAttachShader(program_.Get(), vertex.Get());
    glAttachShader(program_.Get(), fragment.Get());
    glLinkProgram(program_.Get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.Get(), GL_LINK_STATUS, &ok);
    // Detached whether or not linking worked: a deleted shader would otherwise stay alive as long
    // as the program it is attached to.
    glDetachShader(program_.Get(), vertex.Get());
    glDetachShader(program_.Get(), fragment.Get());
    if (ok != GL_TRUE) {
        // program_ is already a complete member here, so the throw frees the program.
        throw PelliscaError(name + " does not link: " + InfoLog(program_.Get(), true));
    }
    // Reports any error flagged on the context, including one left from before this constructor.
    ThrowOnGlError(name);
}

void GlProgram::Use() const {
    glUseProgram(program_.Get());
}

GLint GlProgram::Uniform(const char* uniform) const {
    const GLint location = glGetUniformLocation(program_.Get(), uniform);
    // OpenGL also gives -1 for a uniform the linker dropped as unused, so a name declared in the
    // source can still throw.
    if (location < 0) {
        throw PelliscaError(name_ + " has no uniform " + uniform);
    }
    return location;
}

} // namespace pellisca
