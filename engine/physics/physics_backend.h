// PhysicsBackend: what PhysicsSystem needs from a physics library, in the plain terms of
// backend_types.h. PhysicsSystem decides which bodies, shapes, joints and wheels exist and when;
// a backend builds them, steps them and answers queries, naming them by typed handles. The Bullet
// one is in bullet/, the null one in null/.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/backend_types.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/physics_handles.h"

namespace engine {

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    virtual void set_gravity(const Vec3& gravity) = 0;

    // Bodies: handles are the backend's own. Solid shapes only; triggers come separately.
    virtual BodyHandle add_body(const BodyDesc& body, const std::vector<ShapeDesc>& shapes) = 0;
    // Also removes whatever still hangs on it: its triggers, vehicle and joints.
    virtual void remove_body(BodyHandle body) = 0;
    virtual void set_body_shapes(BodyHandle body, const std::vector<ShapeDesc>& shapes) = 0;
    virtual void set_body_settings(BodyHandle body, const BodySettings& settings) = 0;
    // Moves the body there at once with these velocities.
    virtual void teleport_body(BodyHandle body, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                               const Vec3& angular_velocity) = 0;
    // A kinematic body reaches the pose over the next step, pushing what it meets.
    virtual void move_kinematic(BodyHandle body, const Vec3& position, const Quat& rotation) = 0;
    virtual void set_body_velocity(BodyHandle body, const Vec3& velocity, const Vec3& angular_velocity) = 0;
    // at: a world point, or nullptr for the centre of mass.
    virtual void apply_force(BodyHandle body, ForceMode mode, const Vec3& force, const Vec3* at) = 0;
    virtual void apply_torque(BodyHandle body, ForceMode mode, const Vec3& torque) = 0;
    virtual void set_sleeping(BodyHandle body, bool sleeping) = 0;
    virtual BodyState body_state(BodyHandle body) const = 0;

    // Colliders without a body.
    virtual StaticHandle add_static(const ShapeDesc& shape) = 0;
    virtual void remove_static(StaticHandle id) = 0;
    virtual void set_static_pose(StaticHandle id, const Vec3& position, const Quat& rotation) = 0;

    // Trigger volumes; an invalid body for a static one, else the shape's pose is in the body's frame.
    virtual TriggerHandle add_trigger(const ShapeDesc& shape, BodyHandle body) = 0;
    virtual void remove_trigger(TriggerHandle id) = 0;
    virtual void set_trigger_pose(TriggerHandle id, const Vec3& position, const Quat& rotation) = 0;

    virtual JointHandle add_joint(const JointDesc& joint) = 0;
    virtual void remove_joint(JointHandle id) = 0;

    // One vehicle per body; wheels keep the order given.
    virtual VehicleHandle add_vehicle(BodyHandle body, const std::vector<WheelDesc>& wheels) = 0;
    virtual void remove_vehicle(VehicleHandle id) = 0;
    virtual void set_wheel(VehicleHandle vehicle, int wheel, const WheelDesc& desc) = 0;
    virtual void set_wheel_input(VehicleHandle vehicle, int wheel, const WheelInput& input) = 0;
    virtual WheelState wheel_state(VehicleHandle vehicle, int wheel) const = 0;

    // Exactly one step of dt seconds.
    virtual void step(double dt) = 0;
    // After a step: collider pairs (lower id first) where a trigger truly overlaps another collider
    // and at least one side moves with a body; colliders of one body never pair.
    virtual void overlaps(std::vector<std::pair<int, int>>& out) = 0;
    // After a step: one report per pair of touching non-trigger colliders.
    virtual void contacts(std::vector<ContactReport>& out) = 0;

    // The nearest hit along a unit direction whose collider accept() takes.
    virtual bool raycast(const Vec3& origin, const Vec3& direction, double max_distance, bool include_triggers,
                         const std::function<bool(int collider)>& accept, RayReport& hit) = 0;
};

}  // namespace engine
