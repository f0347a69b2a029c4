// Rigidbody: makes its object, with the colliders on it and on children without a Rigidbody of
// their own, one simulated body. Fields are read every step, so scene, runner and code writes all
// take effect at the next step. Forces, impulses, velocity writes and moves wait for that step too;
// velocity() reads back what was set at once. A dynamic body whose transform a script moves is
// teleported there and stops, unless the script also sets a velocity before the step.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/physics/force_mode.h"

namespace engine {

class Rigidbody final : public Component {
    CONVOY_COMPONENT(Rigidbody)

public:
    float mass = 1;
    float drag = 0;            // 1/s: the share of speed lost per second at low drag
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform and move_position / move_rotation
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    Vec3 centerOfMass;  // from the object's origin, in its rotated frame, metres

    const Vec3& velocity() const { return m_velocity; }
    void set_velocity(const Vec3& v);
    const Vec3& angular_velocity() const { return m_angular_velocity; }  // radians per second
    void set_angular_velocity(const Vec3& w);
    // Velocity of the body at a world point.
    Vec3 point_velocity(const Vec3& world_point) const;
    Vec3 world_center_of_mass() const;

    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_force_at_position(const Vec3& force, const Vec3& world_point, ForceMode mode = ForceMode::Force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    void set_kinematic(bool kinematic) { isKinematic = kinematic; }
    bool is_kinematic() const { return isKinematic; }
    void set_use_gravity(bool on) { useGravity = on; }

    // Kinematic bodies travel there during the next step (and push what they meet); a dynamic
    // body is placed there keeping its velocity.
    void move_position(const Vec3& position) { m_move_position = position; }
    void move_rotation(const Quat& rotation) { m_move_rotation = rotation.normalized(); }

    void wake_up();
    void sleep();
    bool is_sleeping() const { return m_sleeping; }

    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsSceneSync;
    friend class PhysicsStepIO;
    friend class PhysicsSystem;

    enum class PushKind { Force, ForceAt, Torque };
    struct Push {
        PushKind kind;
        ForceMode mode;
        Vec3 vector;
        Vec3 point;
    };

    void changed();

    int m_id = 0;
    Vec3 m_velocity;
    Vec3 m_angular_velocity;
    bool m_sleeping = false;
    // Waiting for the next step.
    bool m_velocity_set = false;
    bool m_wake = false;
    bool m_sleep = false;
    std::optional<Vec3> m_move_position;
    std::optional<Quat> m_move_rotation;
    std::vector<Push> m_pushes;
};

}  // namespace engine
