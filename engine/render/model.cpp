/*
 * Turns part descriptions into triangles and merges them by material. Model::build walks the parts
 * in order, has Model::place generate and transform each shape, and appends the result to the
 * bucket at that part's material index. Meshes are plain triangle lists, three vertices in a row,
 * which is what winding flips and simple appending rely on.
 */
#include "engine/render/model.h"

#include <utility>

#include "engine/core/quat.h"
#include "engine/render/mesh_tools.h"

namespace engine {
namespace {

MeshData shape(const ModelPart& part) {
    switch (part.tool) {
        case ModelTool::Box: return mesh_tools::bevel_box(part.size, part.bevel);
        case ModelTool::Cylinder:
            return mesh_tools::cylinder(part.radius, part.top_radius, part.height, part.segments, part.caps);
        case ModelTool::Lathe: return mesh_tools::lathe(part.points, part.segments);
        case ModelTool::Extrude: return mesh_tools::extrude(part.points, part.depth, part.bevel);
    }
    return {};
}

Vec3 read(const float (&v)[3]) { return {v[0], v[1], v[2]}; }

void write(float (&out)[3], const Vec3& v) {
    out[0] = static_cast<float>(v.x);
    out[1] = static_cast<float>(v.y);
    out[2] = static_cast<float>(v.z);
}

// Mirrored or negatively scaled triangles turn inside out unless their winding turns too.
void flip_winding(MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) std::swap(mesh[i + 1], mesh[i + 2]);
}

}  // namespace

MeshData Model::place(const ModelPart& part) {
    MeshData mesh = shape(part);
    const Quat turn = Quat::euler(part.rotation);
    // Divides by each scale component, so none may be 0; read_part refuses such a scale for models
    // read from a file.
    const Vec3 inverse_scale{1 / part.scale.x, 1 / part.scale.y, 1 / part.scale.z};
    for (MeshVertex& v : mesh) {
        write(v.position, part.position + turn * read(v.position).scaled(part.scale));
        // Normals take the inverse scale, so a squashed cylinder still shades as one.
        write(v.normal, (turn * read(v.normal).scaled(inverse_scale)).normalized());
    }
    // An odd number of negative axes mirrors the shape: (-1, 1, 1) gives -1 and flips, while (-1,
    // -1, 1) gives 1 because it is only a half turn about z.
    if (part.scale.x * part.scale.y * part.scale.z < 0) flip_winding(mesh);
    if (!part.mirror) return mesh;
    MeshData copy = mesh;
    for (MeshVertex& v : copy) {
        v.position[0] = -v.position[0];
        v.normal[0] = -v.normal[0];
    }
    // The copy starts from winding already corrected above, so the reflection in x always needs
    // exactly one more flip, whatever the scale's sign.
    flip_winding(copy);
    mesh.insert(mesh.end(), copy.begin(), copy.end());
    return mesh;
}

std::vector<ModelMesh> Model::build() const {
    std::vector<MeshData> by_material(materials.size());
    for (const ModelPart& part : parts) {
        // Skips a part whose index has no material, which a model built in code could hold; the
        // index is used unchecked below.
        if (part.material >= by_material.size()) continue;
        const MeshData placed = place(part);
        MeshData& into = by_material[part.material];
        into.insert(into.end(), placed.begin(), placed.end());
    }
    std::vector<ModelMesh> out;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (!by_material[i].empty()) out.push_back({materials[i], std::move(by_material[i])});
    }
    return out;
}

}  // namespace engine
