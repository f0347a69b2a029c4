/*
 * Keeps bodies and vehicles in maps and gives back what was last written to them. Handles of every
 * kind come from one counter that starts at 1, so no number is given out twice, even across kinds.
 * A vehicle stores its body's handle, not its pose, so wheel poses are worked out from the body
 * when asked for. Calls with an unknown handle change nothing, and queries then return a default
 * state.
 */
#include "engine/physics/null/null_physics_backend.h"

#include <memory>

#include "engine/physics/null/null_factory.h"

namespace engine {

std::unique_ptr<PhysicsBackend> make_null_physics_backend() { return std::make_unique<NullPhysicsBackend>(); }

BodyHandle NullPhysicsBackend::add_body(const BodyDesc& body, const std::vector<ShapeDesc>&) {
    const BodyHandle id(m_next_id++);
    // The last value is the sleeping flag: a new body starts awake.
    m_bodies[id] = {body.position, body.rotation, body.velocity, body.angular_velocity, false};
    return id;
}

void NullPhysicsBackend::remove_body(BodyHandle body) {
    m_bodies.erase(body);
    // Vehicles go with their body; one left behind would place its wheels from a default body
    // state.
    std::erase_if(m_vehicles, [body](const auto& v) { return v.second.body == body; });
}

void NullPhysicsBackend::teleport_body(BodyHandle body, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                                       const Vec3& angular_velocity) {
    auto it = m_bodies.find(body);
    if (it == m_bodies.end()) return;
    // A teleport replaces pose and velocities but carries the sleeping flag over.
    it->second = {position, rotation, velocity, angular_velocity, it->second.sleeping};
}

void NullPhysicsBackend::move_kinematic(BodyHandle body, const Vec3& position, const Quat& rotation) {
    auto it = m_bodies.find(body);
    if (it == m_bodies.end()) return;
    // Only the pose changes; no velocity is derived from the distance moved.
    it->second.position = position;
    it->second.rotation = rotation;
}

void NullPhysicsBackend::set_body_velocity(BodyHandle body, const Vec3& velocity, const Vec3& angular_velocity) {
    auto it = m_bodies.find(body);
    if (it == m_bodies.end()) return;
    it->second.velocity = velocity;
    it->second.angular_velocity = angular_velocity;
}

void NullPhysicsBackend::set_sleeping(BodyHandle body, bool sleeping) {
    auto it = m_bodies.find(body);
    if (it != m_bodies.end()) it->second.sleeping = sleeping;
}

BodyState NullPhysicsBackend::body_state(BodyHandle body) const {
    auto it = m_bodies.find(body);
    return it == m_bodies.end() ? BodyState{} : it->second;
}

VehicleHandle NullPhysicsBackend::add_vehicle(BodyHandle body, const std::vector<WheelDesc>& wheels) {
    const VehicleHandle id(m_next_id++);
    m_vehicles[id] = {body, wheels};
    return id;
}

void NullPhysicsBackend::remove_vehicle(VehicleHandle id) { m_vehicles.erase(id); }

void NullPhysicsBackend::set_wheel(VehicleHandle vehicle, int wheel, const WheelDesc& desc) {
    auto it = m_vehicles.find(vehicle);
    // With four wheels, indices 0 to 3 pass. The sign is tested before the cast to an unsigned
    // index below.
    if (it == m_vehicles.end() || wheel < 0 || wheel >= static_cast<int>(it->second.wheels.size())) return;
    it->second.wheels[static_cast<std::size_t>(wheel)] = desc;
}

// Off the ground, hanging at its mount.
WheelState NullPhysicsBackend::wheel_state(VehicleHandle vehicle, int wheel) const {
    WheelState s;
    auto it = m_vehicles.find(vehicle);
    if (it == m_vehicles.end() || wheel < 0 || wheel >= static_cast<int>(it->second.wheels.size())) return s;
    const BodyState body = body_state(it->second.body);
    // The mount is turned into world space before it is added: an unrotated body at (10, 0, 0)
    // with a mount at (1, 0, 2) puts the wheel at (11, 0, 2).
    s.position = body.position + body.rotation * it->second.wheels[static_cast<std::size_t>(wheel)].mount;
    s.rotation = body.rotation;
    return s;
}

}  // namespace engine
