/*
 * Combines local position, rotation and scale with those of the parents to give world values.
 * World setters convert through the parent and then use the local setters, which stamp the change
 * with the world's shared clock. The stamp goes on the changed transform alone; a child finds it
 * by walking up its parents at the next read of position or rotation.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transform_point(const Vec3& local) const {
    const Vec3 in_parent = m_local_position + m_local_rotation * local.scaled(m_local_scale);
    const Transform* p = parent();
    return p ? p->transform_point(in_parent) : in_parent;
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    const Transform* p = parent();
    const Vec3 in_parent = p ? p->inverse_transform_point(world) : world;
    const Vec3 unrotated = m_local_rotation.inverse() * (in_parent - m_local_position);
    // An axis scaled to zero cannot be undone; it gives 0 instead of infinity or NaN.
    auto safe_div = [](double a, double b) { return b != 0 ? a / b : 0.0; };
    return {safe_div(unrotated.x, m_local_scale.x), safe_div(unrotated.y, m_local_scale.y),
            safe_div(unrotated.z, m_local_scale.z)};
}

void Transform::touch() {
    ++m_version;
    m_changed_at = m_owner.world().transform_changed();
}

void Transform::parent_changed() { m_changed_at = m_owner.world().transform_changed(); }

std::uint64_t Transform::clock() const { return m_owner.world().transform_clock(); }

bool Transform::still_holds(std::uint64_t kept_at) const {
    // Zero means no value was ever kept. Otherwise a value kept at tick 7 fails once a transform
    // on the way up is stamped 9.
    if (kept_at == 0) return false;
    for (const Transform* t = this; t; t = t->parent()) {
        if (t->m_changed_at > kept_at) return false;
    }
    return true;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return m_local_position;
    if (!still_holds(m_position_at)) {
        m_world_position = p->transform_point(m_local_position);
        m_position_at = clock();
    }
    return m_world_position;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return m_local_rotation;
    if (!still_holds(m_rotation_at)) {
        m_world_rotation = p->rotation() * m_local_rotation;
        m_rotation_at = clock();
    }
    return m_world_rotation;
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2,1,1), a child turned 90
// degrees about z still reports (2,1,1), though its own y axis is the stretched one.
Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale().scaled(m_local_scale) : m_local_scale;
}

void Transform::set_position(const Vec3& world) {
    const Transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(world) : world);
}

void Transform::set_rotation(const Quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's inverse must stand on the left.
    set_local_rotation(p ? p->rotation().inverse() * world : world);
}

void Transform::translate(const Vec3& delta, bool in_world) {
    // A local delta is turned but not scaled, so its length is kept in world units.
    set_position(position() + (in_world ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& euler_degrees, bool in_world) {
    const Quat r = Quat::euler(euler_degrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    set_rotation(in_world ? r * rotation() : rotation() * r);
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    // A target at this position gives no direction, so the rotation stays as it is.
    if (dir.length() < 1e-9) return;
    set_rotation(Quat::look_rotation(dir, up));
}

}  // namespace engine
