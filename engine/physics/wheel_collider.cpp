/*
 * Keeps a wheel's settings and the latest state the simulation reported for it. PhysicsStepIO
 * reads the torques and steer angle before each step and calls set_state after it; the getters
 * answer from that stored copy.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine {

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
    t.base<Collider>();
    t.field("radius", &WheelCollider::radius).on_change(&WheelCollider::changed);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance).on_change(&WheelCollider::changed);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring).on_change(&WheelCollider::changed);
    t.field("forwardFriction", &WheelCollider::forwardFriction).on_change(&WheelCollider::changed);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction).on_change(&WheelCollider::changed);
    // This and the three inputs below have no change hook; torques and steering are read afresh
    // every step anyway.
    t.field("mass", &WheelCollider::mass);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
    t.read_only("isGrounded", &WheelCollider::m_grounded);
    t.read_only("rpm", &WheelCollider::m_rpm);
    t.read_only("compression", &WheelCollider::m_compression);
}

// False means there is no shape to describe, and the output is left untouched.
bool WheelCollider::describe(ShapeDesc& /*out*/, const Vec3& /*scale*/) const { return false; }

// Null resets every reading to WheelState's defaults and marks the wheel as not simulated, which
// switches get_world_pose to its fallback.
void WheelCollider::set_state(const WheelState* state) {
    const WheelState none;
    const WheelState& s = state ? *state : none;
    m_simulated = state != nullptr;
    m_grounded = s.grounded;
    m_rpm = s.rpm;
    m_compression = s.compression;
    m_force = s.force;
    m_point = s.point;
    m_normal = s.normal;
    m_position = s.position;
    m_rotation = s.rotation;
}

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
    if (!m_grounded) return false;
    hit.point = m_point;
    hit.normal = m_normal;
    hit.force = m_force;
    return true;
}

void WheelCollider::get_world_pose(Vec3& position, Quat& rotation) const {
    if (m_simulated) {
        position = m_position;
        rotation = m_rotation;
        return;
    }
    // Not on a vehicle yet: hanging at the spring's rest point below the mount.
    const Transform& t = transform();
    // With a suspensionDistance of 0.3 and targetPosition 0.5 the wheel hangs 0.15 below the
    // mount; at 0 it hangs the full 0.3, at 1 it sits on the mount.
    const double rest = suspensionDistance * (1 - suspensionSpring.targetPosition);
    position = t.transform_point(center) - t.up() * rest;
    rotation = t.rotation();
}

}  // namespace engine
