// WheelCollider: one wheel of a vehicle, on a child of the vehicle's Rigidbody. All wheels under one
// body make one raycast vehicle: each wheel casts a ray down from its mount (the object's position
// plus center) over its suspension and radius, springs the body up and passes drive, brake and
// steering to the ground. Wheel rays see neither trigger volumes nor the vehicle's own body.
// The vehicle package writes motorTorque, brakeTorque and steerAngle; the read-outs change after
// each step. A braked, undriven vehicle that has come to rest is held still, because the raycast
// model creeps and jitters at a standstill. Raycast wheels are massless; mass is kept for scenes.
#pragma once

#include "engine/core/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/suspension_spring.h"
#include "engine/physics/wheel_hit.h"

namespace engine {

class WheelCollider final : public Collider {
    CONVOY_COMPONENT(WheelCollider)

public:
    float radius = 0.5f;
    float suspensionDistance = 0.3f;  // metres of travel below the mount
    SuspensionSpring suspensionSpring;
    float forwardFriction = 1;   // the tyre's friction coefficient along the wheel
    float sidewaysFriction = 1;  // and across it
    float mass = 20;
    // Inputs, used at every step.
    float motorTorque = 0;  // N m, positive drives forwards
    float brakeTorque = 0;  // N m; a braking wheel does not drive
    float steerAngle = 0;   // degrees about the body's up, positive to the right

    bool is_grounded() const { return m_grounded; }
    double rpm() const { return m_rpm; }
    // Metres the spring is pressed from its rest point; 0 in the air.
    double compression() const { return m_compression; }
    bool get_ground_hit(WheelHit& hit) const;
    // The wheel's centre and rotation (steering and spin), for the visible wheel.
    void get_world_pose(Vec3& position, Quat& rotation) const;

private:
    friend class PhysicsSceneSync;
    friend class PhysicsStepIO;

    bool describe(ShapeDesc& out, const Vec3& scale) const override;
    // After each step, from the vehicle; nullptr when the wheel is not on one.
    void set_state(const WheelState* state);

    bool m_simulated = false;
    bool m_grounded = false;
    double m_rpm = 0;
    double m_compression = 0;
    double m_force = 0;
    Vec3 m_point;
    Vec3 m_normal;
    Vec3 m_position;
    Quat m_rotation;
};

}  // namespace engine
