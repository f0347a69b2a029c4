#include "engine/render/gl/gl_mesh_set.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/primitive_mesh.h"

namespace engine {

float mesh_radius(const std::vector<MeshVertex>& vertices) {
    float squared = 0;
    for (const MeshVertex& v : vertices) {
        squared = std::max(squared, v.position[0] * v.position[0] + v.position[1] * v.position[1] + v.position[2] * v.position[2]);
    }
    return std::sqrt(squared);
}

GlMeshSet::~GlMeshSet() {
    for (GlMesh& m : m_meshes) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
}

void GlMeshSet::build() {
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        const std::vector<MeshVertex> vertices = PrimitiveMesh::build(PrimitiveMesh::kNames[i]);
        GlMesh& m = m_meshes[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        m.vertex_count = static_cast<GLsizei>(vertices.size());
        m.radius = mesh_radius(vertices);
    }
    glBindVertexArray(0);
}

const GlMesh& GlMeshSet::get(std::string_view name) const {
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        if (PrimitiveMesh::kNames[i] == name) return m_meshes[i];
    }
    return m_meshes[0];
}

}  // namespace engine
