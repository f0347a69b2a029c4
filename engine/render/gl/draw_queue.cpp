/*
 * Decides which meshes a frame draws and in what order, using bounding spheres alone. build()
 * gives each item a sphere, tests it against the sun's box and the view, and stores the survivors
 * with a distance key, then sorts them and copies the bare pointers out. The results point into
 * the caller's item vector, so that vector must not change until the lists have been drawn.
 */
#include "engine/render/gl/draw_queue.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // GLM stores columns, so a row is gathered across the four of them.
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        // A point is inside when -w <= x <= w, which gives the planes w + x >= 0 and w - x >= 0,
        // and likewise for y and z. Their normals point inward.
        m_planes[2 * axis] = w + row(axis);
        m_planes[2 * axis + 1] = w - row(axis);
    }
    for (glm::vec4& p : m_planes) {
        // Unit normals make the plane distance comparable with a sphere's radius. A plane with no
        // normal is left alone rather than divided by zero.
        const float length = glm::length(glm::vec3(p));
        if (length > 0) p /= length;
    }
}

bool Frustum::outside(const Sphere& s) const {
    for (const glm::vec4& p : m_planes) {
        // One plane with the whole sphere behind it is enough. A sphere near a corner may be kept
        // though it is out of sight, which costs a draw but loses nothing visible.
        if (glm::dot(glm::vec3(p), s.center) + p.w < -s.radius) return true;
    }
    return false;
}

Sphere bounding_sphere(const glm::mat4& model, float mesh_radius) {
    // No vector grows by more than the matrix's Frobenius norm, also where a rotated child of a
    // stretched parent is sheared (the longest column alone can fall short there).
    const float stretch = std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                    glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                    glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    // Scales of 1, 2 and 2 give a stretch of sqrt(1 + 4 + 4) = 3. Without any scale it is sqrt(3),
    // about 1.73, so the sphere is loose but still holds the mesh.
    return {glm::vec3(model[3]), mesh_radius * stretch};
}

bool is_opaque(const MeshRenderer& renderer) { return renderer.material().color.a >= 0.99; }

void DrawQueue::build(const std::vector<DrawItem>& items, const RadiusOf& radius_of, const Frustum& view,
                      const glm::vec3& eye, const Frustum* sun) {
    m_keyed_opaque.clear();
    m_keyed_see_through.clear();
    m_casters.clear();
    for (const DrawItem& item : items) {
        const Sphere sphere = bounding_sphere(item.model, radius_of(*item.renderer));
        const bool opaque = is_opaque(*item.renderer);
        // Tested before the view check, because a mesh off screen can still throw its shadow into
        // the picture.
        if (opaque && sun && item.renderer->castShadows && !sun->outside(sphere)) m_casters.push_back(&item);
        if (view.outside(sphere)) continue;
        const float distance = glm::length(sphere.center - eye);
        if (opaque) {
            // Ground centred 5 away with radius 100 gets key 105, and a crate 20 away with radius
            // 1 gets 21, so the crate is drawn first.
            m_keyed_opaque.push_back({distance + sphere.radius, &item});
        } else {
            m_keyed_see_through.push_back({distance, &item});
        }
    }
    // Equal keys keep the scene's order (items lie in it), so a picture does not flicker.
    const auto nearer = [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.item < b.item; };
    const auto farther = [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key > b.key : a.item < b.item; };
    std::sort(m_keyed_opaque.begin(), m_keyed_opaque.end(), nearer);
    std::sort(m_keyed_see_through.begin(), m_keyed_see_through.end(), farther);
    m_opaque.clear();
    m_see_through.clear();
    for (const Keyed& k : m_keyed_opaque) m_opaque.push_back(k.item);
    for (const Keyed& k : m_keyed_see_through) m_see_through.push_back(k.item);
}

}  // namespace engine
