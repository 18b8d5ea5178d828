/*
 * Builds a GL program in two stages, compiling both shaders and then linking them, and owns the
 * result until destruction. Failures at either stage add their log to the caller's error string
 * and leave id_ at 0, which the destructor and uniform() check before they use it.
 */
#include "render/gpu_program.hpp"

#include "render/gl_api.hpp"

namespace soma {
namespace {

// Returns the shader's name, or 0 after appending the log to `error`. The caller owns the returned
// shader and must delete it.
GLuint compile(GLenum kind, GlslFlavour flavour, std::string_view body, std::string& error) {
    // The prefix has to come first because GLSL wants its version directive ahead of other code.
    // The joined string must outlive glShaderSource, which copies the text.
    std::string source = std::string(glsl_prefix(flavour)) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error += std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GpuProgram::GpuProgram(GlslFlavour flavour, std::string_view vertex, std::string_view fragment,
                       std::initializer_list<const char*> attributes, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, flavour, vertex, error);
    // Compiled even when the vertex shader failed, so one attempt reports the errors of both.
    GLuint fs = compile(GL_FRAGMENT_SHADER, flavour, fragment, error);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    GLuint location = 0;
    // Locations follow the order of the list: the first name gets 0, the next 1. Bindings take
    // effect at link time, so they must precede glLinkProgram, and vertex setup must use the same
    // order.
    for (const char* name : attributes) glBindAttribLocation(program, location++, name);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error += std::string("link: ") + log;
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GpuProgram::~GpuProgram() {
    if (id_) glDeleteProgram(id_);
}

// GL ignores glUniform calls at location -1, so callers can set a uniform the program lacks
// without a check.
int GpuProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace soma
