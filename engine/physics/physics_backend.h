// PhysicsBackend: what PhysicsSystem needs from a physics library, in the plain terms of
// backend_types.h. PhysicsSystem decides which bodies, shapes, joints and wheels exist and when;
// a backend builds them, steps them and answers queries. The Bullet one is in bullet/.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/backend_types.h"
#include "engine/physics/force_mode.h"

namespace engine {

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    virtual void set_gravity(const Vec3& gravity) = 0;

    // Bodies: ids are the backend's own. Solid shapes only; triggers come separately.
    virtual int add_body(const BodyDesc& body, const std::vector<ShapeDesc>& shapes) = 0;
    // Also removes whatever still hangs on it: its triggers, vehicle and joints.
    virtual void remove_body(int body) = 0;
    virtual void set_body_shapes(int body, const std::vector<ShapeDesc>& shapes) = 0;
    virtual void set_body_settings(int body, const BodySettings& settings) = 0;
    // Moves the body there at once with these velocities.
    virtual void teleport_body(int body, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                               const Vec3& angular_velocity) = 0;
    // A kinematic body reaches the pose over the next step, pushing what it meets.
    virtual void move_kinematic(int body, const Vec3& position, const Quat& rotation) = 0;
    virtual void set_body_velocity(int body, const Vec3& velocity, const Vec3& angular_velocity) = 0;
    // at: a world point, or nullptr for the centre of mass.
    virtual void apply_force(int body, ForceMode mode, const Vec3& force, const Vec3* at) = 0;
    virtual void apply_torque(int body, ForceMode mode, const Vec3& torque) = 0;
    virtual void set_sleeping(int body, bool sleeping) = 0;
    virtual BodyState body_state(int body) const = 0;

    // Colliders without a body.
    virtual int add_static(const ShapeDesc& shape) = 0;
    virtual void remove_static(int id) = 0;
    virtual void set_static_pose(int id, const Vec3& position, const Quat& rotation) = 0;

    // Trigger volumes; body -1 for a static one, else the shape's pose is in the body's frame.
    virtual int add_trigger(const ShapeDesc& shape, int body) = 0;
    virtual void remove_trigger(int id) = 0;
    virtual void set_trigger_pose(int id, const Vec3& position, const Quat& rotation) = 0;

    virtual int add_joint(const JointDesc& joint) = 0;
    virtual void remove_joint(int id) = 0;

    // One vehicle per body; wheels keep the order given.
    virtual int add_vehicle(int body, const std::vector<WheelDesc>& wheels) = 0;
    virtual void remove_vehicle(int id) = 0;
    virtual void set_wheel(int vehicle, int wheel, const WheelDesc& desc) = 0;
    virtual void set_wheel_input(int vehicle, int wheel, const WheelInput& input) = 0;
    virtual WheelState wheel_state(int vehicle, int wheel) const = 0;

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
