/*
 * Owns the vertex buffers of all meshes in one map keyed by name. build() fills in the primitives
 * and must come first, prepare() adds models as names turn up, and get() only looks up, so it can
 * be called freely while drawing. part_look() then mixes a part's own material with the renderer's
 * at draw time, which lets many renderers share one buffer with different tints.
 */
#include "engine/render/gl/gl_mesh_set.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/primitive_mesh.h"

namespace engine {

float mesh_radius(const std::vector<MeshVertex>& vertices) {
    // Compares squares and takes a single root at the end. A vertex at (3, 4, 0) gives 5, and an
    // empty mesh gives 0.
    float squared = 0;
    for (const MeshVertex& v : vertices) {
        squared = std::max(squared, v.position[0] * v.position[0] + v.position[1] * v.position[1] + v.position[2] * v.position[2]);
    }
    return std::sqrt(squared);
}

GlMeshSet::~GlMeshSet() {
    for (auto& [name, mesh] : m_meshes) release(mesh);
}

void GlMeshSet::release(GlMesh& m) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    m.vbo = m.vao = 0;
}

GlMesh GlMeshSet::upload(const MeshData& vertices) {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    // The vertex array has to be bound before the attribute calls, which record their layout and
    // the current buffer in it.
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
    glBindVertexArray(0);
    m.vertex_count = static_cast<GLsizei>(vertices.size());
    m.radius = mesh_radius(vertices);
    // One part covers the whole buffer, which is what a primitive needs. prepare() replaces it for
    // models.
    m.parts.push_back({0, m.vertex_count, Material{}});
    return m;
}

void GlMeshSet::build() {
    for (std::string_view name : PrimitiveMesh::kNames) m_meshes.emplace(std::string(name), upload(PrimitiveMesh::build(name)));
}

void GlMeshSet::set_model_folder(const std::filesystem::path& folder) {
    // The backend calls this every frame, so an unchanged folder must return early or all models
    // would be uploaded again each time.
    if (folder == m_folder) return;
    m_folder = folder;
    m_library.set_folder(folder);
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (!it->second.model) {
            ++it;
            continue;
        }
        release(it->second);
        // Erasing returns the next entry, so the loop must not step forward here as well.
        it = m_meshes.erase(it);
    }
}

void GlMeshSet::prepare(const std::string& name, std::string& error) {
    error.clear();
    // A known name costs just the lookup. When the library has no such model nothing is stored,
    // and get() falls back to the box.
    if (m_meshes.find(name) != m_meshes.end() || m_library.get(name, error) == nullptr) return;
    const std::vector<ModelMesh>& meshes = *m_library.get(name, error);
    MeshData all;
    std::vector<GlMeshPart> parts;
    for (const ModelMesh& m : meshes) {
        // The start is the number of vertices gathered so far: meshes of 36 and 24 vertices become
        // the ranges 0 to 35 and 36 to 59.
        parts.push_back({static_cast<GLint>(all.size()), static_cast<GLsizei>(m.vertices.size()), m.material});
        all.insert(all.end(), m.vertices.begin(), m.vertices.end());
    }
    GlMesh mesh = upload(all);
    mesh.parts = std::move(parts);
    mesh.model = true;
    m_meshes.emplace(name, std::move(mesh));
}

const GlMesh& GlMeshSet::get(std::string_view name) const {
    const auto found = m_meshes.find(name);
    // The fallback is dereferenced unchecked, so a "box" entry must exist before the first call.
    return found != m_meshes.end() ? found->second : m_meshes.find(std::string_view("box"))->second;
}

PartLook part_look(const Material& renderer, const GlMesh& mesh, const GlMeshPart& part) {
    if (!mesh.model) return {renderer.color, renderer.emission, &renderer.mainTexture};
    const Material& m = part.material;
    const Color& tint = renderer.color;
    // A channel of 0.5 under a tint of 0.5 gives 0.25, while the stronger of the two emissions
    // wins. The texture is a pointer into one of the arguments, so the look must not outlive them.
    return {{m.color.r * tint.r, m.color.g * tint.g, m.color.b * tint.b, m.color.a * tint.a},
            std::max(m.emission, renderer.emission),
            m.mainTexture.empty() ? &renderer.mainTexture : &m.mainTexture};
}

}  // namespace engine
