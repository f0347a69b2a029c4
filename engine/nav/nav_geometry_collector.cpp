#include "engine/nav/nav_geometry_collector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A ground steeper than this (its up's y below it) is not a floor.
constexpr double kMinGroundUp = 0.1;

// The corners of each box face in order around it; corner bits are x, y, z (1 = the + side).
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

}  // namespace

// The root counts as switched on, and below it each object's own flag decides: the same as
// "active in the hierarchy" once the root is live, and a bake can collect from a scene not yet live.
void NavGeometryCollector::collect(const GameObject& root) { visit(root); }

void NavGeometryCollector::visit(const GameObject& object) {
    for (const auto& c : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        if (!collider || !is_static_solid(*collider)) continue;
        if (const auto* ground = dynamic_cast<const GroundCollider*>(collider)) add_ground(*ground);
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) add_box(*box);
    }
    for (const auto& child : object.children()) {
        if (child->active_self()) visit(*child);
    }
}

bool NavGeometryCollector::is_static_solid(const Collider& collider) {
    if (!collider.enabled() || collider.isTrigger) return false;
    // Agents must not carve their own shape out of the ground they walk on.
    if (collider.game_object().get_component_in_parent<NavMeshAgent>()) return false;
    const Rigidbody* body = collider.attached_rigidbody();
    return !body || body->isKinematic;
}

void NavGeometryCollector::add_ground(const GroundCollider& ground) {
    const Transform& t = ground.transform();
    const Vec3 point = t.transform_point(ground.center);
    const Vec3 up = t.up();
    if (up.y < kMinGroundUp) return;
    auto corner = [&](double x, double z) {
        return Vec3{x, point.y - (up.x * (x - point.x) + up.z * (z - point.z)) / up.y, z};
    };
    const Vec3 a = corner(m_min.x, m_min.z);
    const Vec3 b = corner(m_min.x, m_max.z);
    const Vec3 c = corner(m_max.x, m_max.z);
    const Vec3 d = corner(m_max.x, m_min.z);
    add_face(a, b, c, d, up);
}

void NavGeometryCollector::add_box(const BoxCollider& box) {
    const Transform& t = box.transform();
    Vec3 corners[8];
    Vec3 lo{INFINITY, INFINITY, INFINITY};
    Vec3 hi{-INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{(i & 1) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, (i & 4) ? 0.5 : -0.5};
        corners[i] = t.transform_point(box.center + box.size.scaled(sign));
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y), std::min(lo.z, corners[i].z)};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y), std::max(hi.z, corners[i].z)};
    }
    if (hi.x < m_min.x || lo.x > m_max.x || hi.y < m_min.y || lo.y > m_max.y || hi.z < m_min.z || lo.z > m_max.z) {
        return;
    }
    const Vec3 middle = (lo + hi) / 2;
    for (const auto& f : kFaces) {
        const Vec3 face_middle = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) / 4;
        add_face(corners[f[0]], corners[f[1]], corners[f[2]], corners[f[3]], face_middle - middle);
    }
}

void NavGeometryCollector::add_face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
    // Recast takes a triangle's facing from its winding: walkable floors must face up.
    if ((b - a).cross(c - a).dot(outward) >= 0) {
        m_geometry.add_triangle(a, b, c);
        m_geometry.add_triangle(a, c, d);
    } else {
        m_geometry.add_triangle(a, c, b);
        m_geometry.add_triangle(a, d, c);
    }
}

}  // namespace engine
