/*
 * Carries one step's traffic between Rigidbody and WheelCollider components and the backend.
 * apply_inputs runs before the step and drains what scripts queued on each body: moves first, then
 * velocity, sleep requests and pushes, then wheel inputs. read_results runs after it, copying
 * simulated state back into components and transforms. Both walk body_order and share the body
 * records, whose remembered pose tells a physics move from one made by something else.
 */
#include "engine/physics/physics_step_io.h"

#include <numbers>

#include "engine/core/game_object.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_poses.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

}  // namespace

void PhysicsStepIO::apply_inputs() {
    for (int id : m_records.body_order) {
        BodyRecord& b = m_records.bodies[id];
        // A record can outlive its component, which leaves a null rigidbody, or have no backend
        // body; either way there is nothing to drive.
        if (!b.rigidbody || !b.handle.valid()) continue;
        apply_moves(b);
        apply_pushes(b);
        apply_wheel_inputs(b);
    }
}

void PhysicsStepIO::read_results() {
    write_back();
    read_wheels();
}

// Writes the requested pose to the transform first, so that body_frame derives the backend's frame
// from it. If just one of position and rotation was requested, the other keeps its current value.
void PhysicsStepIO::apply_moves(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    if (!rb.m_move_position && !rb.m_move_rotation) return;
    Transform& t = rb.transform();
    t.set_position(rb.m_move_position.value_or(t.position()));
    t.set_rotation(rb.m_move_rotation.value_or(t.rotation()));
    rb.m_move_position.reset();
    rb.m_move_rotation.reset();
    const BodyFrame f = body_frame(rb);
    if (rb.isKinematic) {
        m_backend.move_kinematic(b.handle, f.position, f.rotation);
    } else {
        m_backend.teleport_body(b.handle, f.position, f.rotation, rb.m_velocity, rb.m_angular_velocity);
    }
    // Without this, the move just made would look like an outside change of the transform when
    // poses are next compared.
    remember_pose(b);
}

void PhysicsStepIO::apply_pushes(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    // One flag covers both velocities, so both are sent; the one a script left alone still holds
    // the value last read back. Velocity goes in ahead of the pushes, so that it does not
    // overwrite their effect.
    if (rb.m_velocity_set) m_backend.set_body_velocity(b.handle, rb.m_velocity, rb.m_angular_velocity);
    if (rb.m_sleep) m_backend.set_sleeping(b.handle, true);
    if (rb.m_wake) m_backend.set_sleeping(b.handle, false);
    rb.m_velocity_set = rb.m_sleep = rb.m_wake = false;
    for (const Rigidbody::Push& p : rb.m_pushes) {
        switch (p.kind) {
            case Rigidbody::PushKind::Force: m_backend.apply_force(b.handle, p.mode, p.vector, nullptr); break;
            case Rigidbody::PushKind::ForceAt: m_backend.apply_force(b.handle, p.mode, p.vector, &p.point); break;
            case Rigidbody::PushKind::Torque: m_backend.apply_torque(b.handle, p.mode, p.vector); break;
        }
    }
    rb.m_pushes.clear();
}

void PhysicsStepIO::apply_wheel_inputs(const BodyRecord& b) {
    if (!b.vehicle.valid()) return;
    for (int member : b.members) {
        const ColliderRecord& c = m_records.colliders[member];
        if (c.role != ColliderRole::Wheel || !c.collider) continue;
        // The role check above is what justifies this static_cast.
        const auto& w = static_cast<const WheelCollider&>(*c.collider);
        m_backend.set_wheel_input(b.vehicle, c.wheel_index, {w.motorTorque, w.brakeTorque, w.steerAngle * kRadians});
    }
}

void PhysicsStepIO::write_back() {
    for (int id : m_records.body_order) {
        BodyRecord& b = m_records.bodies[id];
        Rigidbody* rb = b.rigidbody;
        if (!rb || !b.handle.valid()) continue;
        const BodyState s = m_backend.body_state(b.handle);
        rb->m_velocity = s.velocity;
        rb->m_angular_velocity = s.angular_velocity;
        rb->m_sleeping = s.sleeping;
        // True from the second sleeping step in a row, so the step in which a body falls asleep
        // still writes its final pose.
        const bool still = s.sleeping && b.was_sleeping;
        b.was_sleeping = s.sleeping;
        Transform& t = rb->transform();
        // The step starts from where physics left the body, unless something else moved it since.
        const bool moved_by_physics_only = b.has_previous && t.position() == b.position && t.rotation() == b.rotation;
        b.previous_position = moved_by_physics_only ? b.position : t.position();
        b.previous_rotation = moved_by_physics_only ? b.rotation : t.rotation();
        b.has_previous = true;
        // A kinematic body's transform is the source of its pose, so it is not overwritten.
        if (b.settings.kinematic || still) continue;
        // The backend reports the center of mass, not the object's origin. With no rotation, a
        // center of mass at (0, 0.5, 0) and a reported height of 2, the origin lands at 1.5.
        t.set_position(s.position - s.rotation * b.center_of_mass);
        t.set_rotation(s.rotation);
    }
    // After every write: a parent body's move must not read as a teleport of its child.
    for (int id : m_records.body_order) {
        BodyRecord& b = m_records.bodies[id];
        if (b.rigidbody) remember_pose(b);
    }
}

void PhysicsStepIO::read_wheels() {
    for (int id : m_records.body_order) {
        const BodyRecord& b = m_records.bodies[id];
        if (!b.vehicle.valid()) continue;
        for (int member : b.members) {
            const ColliderRecord& c = m_records.colliders[member];
            if (c.role != ColliderRole::Wheel || !c.collider) continue;
            const WheelState s = m_backend.wheel_state(b.vehicle, c.wheel_index);
            static_cast<WheelCollider&>(*c.collider).set_state(&s);
        }
    }
}

}  // namespace engine
