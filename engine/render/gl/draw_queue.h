// DrawQueue: the order one frame draws its meshes in, and what it leaves out. A mesh whose bounding
// sphere lies outside the view is not drawn, nor its shadow when outside the sun's box. Opaque
// meshes come first, nearest first, a mesh counting as near as its far side, so the ground and
// other large pieces follow what stands on them and their hidden pixels fail the depth test before
// they are shaded (the software renderer's main cost). See-through meshes follow, farthest first,
// to blend over what lies behind them. No graphics calls: the backend draws the lists.
#pragma once

#include <array>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/gl/draw_list.h"

namespace engine {

class MeshRenderer;

struct Sphere {
    glm::vec3 center{0};
    float radius = 0;
};

// The six planes of a view-projection's clip volume.
class Frustum {
public:
    explicit Frustum(const glm::mat4& view_projection);
    bool outside(const Sphere& sphere) const;

private:
    std::array<glm::vec4, 6> m_planes{};
};

// The sphere round a mesh of the given radius (round its origin) under a world matrix.
Sphere bounding_sphere(const glm::mat4& model, float mesh_radius);

class DrawQueue {
public:
    // A mesh's bounding radius round its own origin, before the object's scale.
    using RadiusOf = std::function<float(const MeshRenderer&)>;

    void build(const std::vector<DrawItem>& items, const RadiusOf& radius_of, const Frustum& view, const glm::vec3& eye,
               const Frustum* sun);

    const std::vector<const DrawItem*>& opaque() const { return m_opaque; }
    const std::vector<const DrawItem*>& see_through() const { return m_see_through; }
    // Opaque shadow casters in the sun's box (none without a sun box).
    const std::vector<const DrawItem*>& casters() const { return m_casters; }

private:
    struct Keyed {
        float key;
        const DrawItem* item;
    };

    std::vector<Keyed> m_keyed_opaque;
    std::vector<Keyed> m_keyed_see_through;
    std::vector<const DrawItem*> m_opaque;
    std::vector<const DrawItem*> m_see_through;
    std::vector<const DrawItem*> m_casters;
};

// Drawn without blending and casting a shadow: its colour is (nearly) fully opaque.
bool is_opaque(const MeshRenderer& renderer);

}  // namespace engine
