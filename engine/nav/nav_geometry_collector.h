// NavGeometryCollector: gathers what a navigation mesh is built from in one object's subtree, as
// world-space triangles: each GroundCollider as a quad clipped to the build box, each solid static
// BoxCollider as its six faces (flat tops are walkable, sides block). Triggers, dynamic bodies and
// agents' own colliders are left out. Reads the colliders through the physics facade.
#pragma once

#include "engine/core/vec3.h"
#include "engine/nav/nav_backend_types.h"

namespace engine {

class BoxCollider;
class Collider;
class GameObject;
class GroundCollider;

class NavGeometryCollector {
public:
    NavGeometryCollector(const Vec3& min, const Vec3& max) : m_min(min), m_max(max) {}

    // root's subtree as if root were active: inactive objects below it are left out.
    void collect(const GameObject& root);
    const NavGeometry& geometry() const { return m_geometry; }

private:
    void visit(const GameObject& object);
    static bool is_static_solid(const Collider& collider);
    void add_ground(const GroundCollider& ground);
    void add_box(const BoxCollider& box);
    void add_face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward);

    Vec3 m_min;
    Vec3 m_max;
    NavGeometry m_geometry;
};

}  // namespace engine
