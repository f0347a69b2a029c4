// ShaderProgram: one linked GLSL 330 core program; uniform locations are looked up once by the
// caller and kept, so a frame only sets values.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "engine/core/status.h"

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // The error holds the compiler's or linker's log, headed by name.
    Status build(const std::string& name, const char* vertex, const char* fragment);
    GLuint id() const { return m_id; }
    GLint uniform(const char* name) const { return glGetUniformLocation(m_id, name); }

private:
    GLuint m_id = 0;
};

}  // namespace engine
