/*
 * Compiles a vertex and a fragment shader and links them into one program. The build stops at the
 * first stage that fails and returns that stage's log; the shader objects are deleted on success
 * and failure alike, while the program lives until the destructor.
 */
#include "engine/render/gl/shader_program.h"

#include <vector>

namespace engine {
namespace {

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL reports length 0 when there is no log; one zeroed char still gives a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

Status compile(GLenum kind, const char* source, GLuint& out) {
    // Set before the outcome is known, so build can also delete a shader that failed to compile.
    out = glCreateShader(kind);
    glShaderSource(out, 1, &source, nullptr);
    glCompileShader(out);
    GLint ok = 0;
    glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok) return Status::ok();
    return Status::error((kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shader_log(out));
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (m_id) glDeleteProgram(m_id);
}

Status ShaderProgram::build(const std::string& name, const char* vertex, const char* fragment) {
    GLuint vs = 0, fs = 0;
    Status s = compile(GL_VERTEX_SHADER, vertex, vs);
    if (s) s = compile(GL_FRAGMENT_SHADER, fragment, fs);
    if (s) {
        m_id = glCreateProgram();
        glAttachShader(m_id, vs);
        glAttachShader(m_id, fs);
        glLinkProgram(m_id);
        GLint ok = 0;
        glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(m_id, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
            glGetProgramInfoLog(m_id, length, nullptr, log.data());
            s = Status::error(std::string("link: ") + log.data());
        }
    }
    // A shader still attached is only marked here; GL frees it once the program goes.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!s) return Status::error("shader " + name + ": " + s.message());
    return Status::ok();
}

}  // namespace engine
