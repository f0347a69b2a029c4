/*
 * Expands particles on the CPU into two world-space triangles each and streams them to a GL
 * buffer. build comes first, once, with the GL context current; then fill gathers and uploads the
 * vertices and draw issues them. The two share m_vertices, whose size after fill is the vertex
 * count that draw uses.
 */
#include "engine/render/gl/particle_batch.h"

#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>

#include "engine/render/particle_emitter.h"

namespace engine {

ParticleBatch::~ParticleBatch() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

void ParticleBatch::build() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // The VAO records the buffer bound at this moment along with the layout, so draw binds only
    // the VAO. The indices 0 to 3 must match the inputs of the particle shader.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, emission)));
    glBindVertexArray(0);
    m_vertices.reserve(6 * 256);
}

bool ParticleBatch::fill(const std::vector<const ParticleEmitter*>& emitters, const glm::vec3& eye,
                         const glm::vec3& forward) {
    m_vertices.clear();
    glm::vec3 right = glm::cross(forward, glm::vec3(0, 1, 0));
    // Looking straight up or down, forward is parallel to the y axis and the cross product shrinks
    // to zero; world x stands in, since normalizing a zero vector would give NaN.
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    const glm::vec3 up = glm::normalize(glm::cross(right, forward));
    static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleEmitter* e : emitters) {
        const auto c = e->color;
        for (const Particle& p : e->particles()) {
            const float half = 0.5f * e->size_at(p.age);
            const glm::vec3 centre(static_cast<float>(p.position.x), static_cast<float>(p.position.y),
                                   static_cast<float>(p.position.z));
            // Behind the eye it would only cost fill.
            if (glm::dot(centre - eye, forward) < 0) continue;
            const float alpha = e->fade_at(p.age);
            for (const auto& k : kCorners) {
                const glm::vec3 at = centre + (right * k[0] + up * k[1]) * half;
                m_vertices.push_back({{at.x, at.y, at.z}, {k[0], k[1]},
                                      {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), alpha},
                                      e->emission});
            }
        }
    }
    if (m_vertices.empty()) return false;
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex));
    // Doubling leaves room to grow: 100 particles make 600 vertices of 40 bytes, 24000 bytes, so
    // 48000 are reserved and up to 200 particles fit before the next reallocation.
    if (bytes > m_capacity) {
        m_capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, m_capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
    return true;
}

void ParticleBatch::draw() const {
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    glBindVertexArray(0);
}

}  // namespace engine
