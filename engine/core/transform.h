// Transform: an object's local position, rotation and scale, and the world values derived
// through its parents. The world position and rotation are kept once worked out, until this
// transform, a parent of it or a parent link changes: reading them again costs a walk up the chain
// instead of a product at every step, and gives the very same numbers.
#pragma once

#include <cstdint>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return m_owner; }
    Transform* parent() const;

    const Vec3& local_position() const { return m_local_position; }
    const Quat& local_rotation() const { return m_local_rotation; }
    const Vec3& local_scale() const { return m_local_scale; }
    Vec3 local_euler_angles() const { return m_local_rotation.euler_angles(); }
    void set_local_position(const Vec3& p) { m_local_position = p; touch(); }
    void set_local_rotation(const Quat& q) { m_local_rotation = q.normalized(); touch(); }
    void set_local_euler_angles(const Vec3& degrees) { set_local_rotation(Quat::euler(degrees)); }
    void set_local_scale(const Vec3& s) { m_local_scale = s; touch(); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    Vec3 lossy_scale() const;
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    void set_euler_angles(const Vec3& degrees) { set_rotation(Quat::euler(degrees)); }
    void set_position_and_rotation(const Vec3& p, const Quat& q) {
        set_position(p);
        set_rotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(const Vec3& world) const { return rotation().inverse() * world; }

    void translate(const Vec3& delta, bool in_world = false);
    void rotate(const Vec3& euler_degrees, bool in_world = false);
    void look_at(const Vec3& target, const Vec3& up = Vec3::up());

    // Bumped on every change here; bodies and renderers compare it to notice a move.
    std::uint64_t version() const { return m_version; }

    // Internal: the object has another parent now, so the world values kept below it are stale.
    void parent_changed();

private:
    void touch();
    // A world value kept at that tick of the world's transform clock still holds: nothing on the
    // way to the root has changed since.
    bool still_holds(std::uint64_t kept_at) const;
    std::uint64_t clock() const;

    GameObject& m_owner;
    Vec3 m_local_position;
    Quat m_local_rotation;
    Vec3 m_local_scale = Vec3::one();
    std::uint64_t m_version = 0;
    // The tick of the last change of this transform or of its parent link.
    std::uint64_t m_changed_at = 0;
    mutable Vec3 m_world_position;
    mutable Quat m_world_rotation;
    mutable std::uint64_t m_position_at = 0;
    mutable std::uint64_t m_rotation_at = 0;
};

}  // namespace engine
