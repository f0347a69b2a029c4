/*
 * Holds a body's settings and queues what scripts ask of it. Setters and pushes just record the
 * request in members, which PhysicsStepIO sends and clears at the next step; that class also
 * writes back the velocities and sleeping state read here. Changes to reflected fields and
 * switching on or off go through PhysicsSystem::notify, which requests a new scene walk.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass).on_change(&Rigidbody::changed);
    t.field("drag", &Rigidbody::drag).on_change(&Rigidbody::changed);
    t.field("angularDrag", &Rigidbody::angularDrag).on_change(&Rigidbody::changed);
    t.field("useGravity", &Rigidbody::useGravity).on_change(&Rigidbody::changed);
    t.field("isKinematic", &Rigidbody::isKinematic).on_change(&Rigidbody::changed);
    t.field("freezePositionX", &Rigidbody::freezePositionX).on_change(&Rigidbody::changed);
    t.field("freezePositionY", &Rigidbody::freezePositionY).on_change(&Rigidbody::changed);
    t.field("freezePositionZ", &Rigidbody::freezePositionZ).on_change(&Rigidbody::changed);
    t.field("freezeRotationX", &Rigidbody::freezeRotationX).on_change(&Rigidbody::changed);
    t.field("freezeRotationY", &Rigidbody::freezeRotationY).on_change(&Rigidbody::changed);
    t.field("freezeRotationZ", &Rigidbody::freezeRotationZ).on_change(&Rigidbody::changed);
    t.field("centerOfMass", &Rigidbody::centerOfMass).on_change(&Rigidbody::changed);
    t.read_only("velocity", &Rigidbody::m_velocity);
    t.read_only("angularVelocity", &Rigidbody::m_angular_velocity);
    t.read_only("isSleeping", &Rigidbody::m_sleeping);
    t.op("WakeUp", &Rigidbody::wake_up);
    t.op("Sleep", &Rigidbody::sleep);
}

void Rigidbody::changed() { PhysicsSystem::notify(*this); }

void Rigidbody::on_enable() { PhysicsSystem::notify(*this); }

void Rigidbody::on_disable() {
    // Nothing simulates it now; pushes would only pile up.
    m_pushes.clear();
    PhysicsSystem::notify(*this);
}

void Rigidbody::set_velocity(const Vec3& v) {
    m_velocity = v;
    m_velocity_set = true;
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    m_angular_velocity = w;
    m_velocity_set = true;
}

// Rotated and offset but not scaled: centerOfMass is in metres whatever the object's scale.
Vec3 Rigidbody::world_center_of_mass() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * centerOfMass;
}

// Linear velocity plus the spin's share, measured from the center of mass. Spinning at (0, 2, 0)
// with no linear velocity, a point 1 m along +x moves at (0, 0, -2).
Vec3 Rigidbody::point_velocity(const Vec3& world_point) const {
    return m_velocity + m_angular_velocity.cross(world_point - world_center_of_mass());
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) { m_pushes.push_back({PushKind::Force, mode, force, {}}); }

void Rigidbody::add_force_at_position(const Vec3& force, const Vec3& world_point, ForceMode mode) {
    m_pushes.push_back({PushKind::ForceAt, mode, force, world_point});
}

void Rigidbody::add_torque(const Vec3& torque, ForceMode mode) {
    m_pushes.push_back({PushKind::Torque, mode, torque, {}});
}

// wake_up and sleep cancel each other, so the last call before the step wins. Waking shows in
// is_sleeping at once, while sleep shows after the step's results are read back.
void Rigidbody::wake_up() {
    m_wake = true;
    m_sleep = false;
    m_sleeping = false;
}

void Rigidbody::sleep() {
    m_sleep = true;
    m_wake = false;
}

}  // namespace engine
