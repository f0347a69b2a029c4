// GlMeshSet: the primitive meshes in vertex buffers, built once when the renderer starts. A
// mesh name that is not a primitive draws as a box, so a typo shows rather than vanishes.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string_view>
#include <vector>

#include "engine/render/gl/primitive_mesh.h"

namespace engine {

struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei vertex_count = 0;
    // Of the sphere round the mesh's origin that holds it (culling).
    float radius = 0;
};

// The distance from the origin of the mesh's farthest vertex.
float mesh_radius(const std::vector<MeshVertex>& vertices);

class GlMeshSet {
public:
    GlMeshSet() = default;
    GlMeshSet(const GlMeshSet&) = delete;
    GlMeshSet& operator=(const GlMeshSet&) = delete;
    ~GlMeshSet();

    void build();
    const GlMesh& get(std::string_view name) const;

private:
    std::array<GlMesh, 5> m_meshes{};
};

}  // namespace engine
