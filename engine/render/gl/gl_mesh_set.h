// GlMeshSet: the meshes in vertex buffers: the primitives, built once when the renderer starts,
// and the models (assets/models/NAME.json, through ModelLibrary), uploaded the first time a
// renderer names one. A model is one buffer whose parts are ranges, one per material, so it draws
// in a few calls and its shadow in one. A name that is neither draws as a box, so a typo shows
// rather than vanishes, and its fault is told once.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/model_library.h"

namespace engine {

struct GlMeshPart {
    GLint first = 0;
    GLsizei count = 0;
    Material material;
};

struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei vertex_count = 0;
    // Of the sphere round the mesh's origin that holds it (culling).
    float radius = 0;
    // A primitive has one part that takes the renderer's material as it is; a model's parts tint
    // their own materials by the renderer's.
    std::vector<GlMeshPart> parts;
    bool model = false;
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
    // Where models are read from; a new folder forgets the models of the old one.
    void set_model_folder(const std::filesystem::path& folder);
    // Uploads a model named for the first time; error says why a name draws as a box (once).
    void prepare(const std::string& name, std::string& error);
    const GlMesh& get(std::string_view name) const;

private:
    static GlMesh upload(const MeshData& vertices);
    static void release(GlMesh& mesh);

    std::map<std::string, GlMesh, std::less<>> m_meshes;
    ModelLibrary m_library;
    std::filesystem::path m_folder;
};

// What a part draws with: a model's own material under the renderer's tint and glow (no copy of
// the texture's name, as this runs for every part of every frame).
struct PartLook {
    Color color;
    float emission = 0;
    const std::string* texture = nullptr;
};
PartLook part_look(const Material& renderer, const GlMesh& mesh, const GlMeshPart& part);

}  // namespace engine
