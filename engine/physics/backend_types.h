// The plain descriptions PhysicsSystem hands its backend: shapes, bodies, wheels and joints in
// metres, kilograms and radians, and what the backend reports back after a step. Colliders are
// named by the ids PhysicsSystem gives them, so no engine object crosses into the backend.
#pragma once

#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_material.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Ramp, Plane };

// One collider's shape. Sizes are final (scale applied); the pose is in its body's centre-of-mass
// frame, or in the world for a collider without a body.
struct ShapeDesc {
    int collider = 0;
    ShapeKind kind = ShapeKind::Box;
    Vec3 half_extents;  // Box, Cylinder (cross radius on the other two axes), Ramp
    double radius = 0;  // Sphere, Capsule
    double height = 0;  // Capsule: end to end, caps included
    int axis = 1;       // Capsule, Cylinder: 0 x, 1 y, 2 z
    Vec3 offset;        // extra shift in the collider's own frame (a primitive not centred on 0)
    Vec3 position;      // Plane: a point of it; its normal is +Y of rotation
    Quat rotation;
    PhysicsMaterial material;

    bool operator==(const ShapeDesc&) const = default;
};

struct BodySettings {
    double mass = 1;
    bool kinematic = false;
    bool use_gravity = true;
    double linear_damping = 0;  // fraction of velocity lost per second
    double angular_damping = 0;
    Vec3 linear_factor = Vec3::one();  // 0 on an axis freezes it
    Vec3 angular_factor = Vec3::one();

    bool operator==(const BodySettings&) const = default;
};

struct BodyDesc {
    Vec3 position;  // the centre-of-mass frame in the world
    Quat rotation;
    BodySettings settings;
    Vec3 velocity;
    Vec3 angular_velocity;
};

struct BodyState {
    Vec3 position;  // centre-of-mass frame
    Quat rotation;
    Vec3 velocity;
    Vec3 angular_velocity;
    bool sleeping = false;
};

struct WheelDesc {
    int collider = 0;
    Vec3 mount;  // top of the suspension, in the body's centre-of-mass frame
    double radius = 0.5;
    double suspension_distance = 0.3;
    double target_position = 0.5;  // where the spring rests: 0 fully extended, 1 fully compressed
    double spring = 35000;         // N/m
    double damper = 4500;          // N s/m
    double forward_friction = 1;   // tyre friction coefficient along the wheel
    double sideways_friction = 1;  // and across it

    bool operator==(const WheelDesc&) const = default;
};

struct WheelInput {
    double motor_torque = 0;  // N m
    double brake_torque = 0;  // N m
    double steer = 0;         // radians, positive to the right
};

struct WheelState {
    bool grounded = false;
    Vec3 point;   // contact point when grounded
    Vec3 normal;  // ground normal when grounded
    Vec3 position;
    Quat rotation;
    double compression = 0;  // metres the spring is pressed from its rest point
    double force = 0;        // suspension force, N
    double rpm = 0;
};

enum class JointKind { Fixed, Hinge, Ball };

struct JointDesc {
    JointKind kind = JointKind::Ball;
    BodyHandle body_a;
    BodyHandle body_b;  // invalid: the world
    Vec3 pivot_a;         // in each body's centre-of-mass frame (the world for no body)
    Vec3 pivot_b;
    Vec3 axis_a{1, 0, 0};  // the hinge's axis in A's frame
    Quat frame_b;          // A's frame as seen from B when the joint was made
    bool use_limits = false;
    double lower = 0;  // radians (Hinge)
    double upper = 0;
    bool collide_connected = false;

    bool operator==(const JointDesc&) const = default;
};

// Two non-trigger colliders touching after a step; normal points from b towards a and the
// relative velocity is a's minus b's at the contact, taken before the step resolved it.
struct ContactReport {
    int a = 0;
    int b = 0;
    Vec3 point;
    Vec3 normal;
    Vec3 relative_velocity;
};

struct RayReport {
    int collider = 0;
    Vec3 point;
    Vec3 normal;
    double distance = 0;
};

}  // namespace engine
