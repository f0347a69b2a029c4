// ParticleBatch: every emitter's particles in one dynamic vertex buffer and one draw call, as
// quads facing the camera, blended over the scene without writing depth. The buffer keeps its
// size between frames, so a steady stream allocates nothing.
#pragma once

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class ParticleEmitter;

class ParticleBatch {
public:
    ParticleBatch() = default;
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;
    ~ParticleBatch();

    void build();
    // The quads of these emitters seen from eye along forward; false when there is nothing to draw.
    bool fill(const std::vector<const ParticleEmitter*>& emitters, const glm::vec3& eye, const glm::vec3& forward);
    // Draws what fill gathered with the program and blending already set.
    void draw() const;

private:
    struct Vertex {
        float position[3];
        float corner[2];
        float color[4];
        float emission;
    };

    std::vector<Vertex> m_vertices;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLsizeiptr m_capacity = 0;
};

}  // namespace engine
