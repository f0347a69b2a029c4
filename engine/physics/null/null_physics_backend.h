// NullPhysicsBackend: physics for headless worlds that do not need a simulation. It keeps the
// bodies it is given where they were put: a step moves nothing (velocities and forces are kept
// or dropped, never integrated), teleports and kinematic moves land at once, ray casts hit
// nothing, wheels never touch ground and no trigger or contact is ever reported.
#pragma once

#include <map>
#include <vector>

#include "engine/physics/physics_backend.h"

namespace engine {

class NullPhysicsBackend final : public PhysicsBackend {
public:
    void set_gravity(const Vec3&) override {}

    BodyHandle add_body(const BodyDesc& body, const std::vector<ShapeDesc>& shapes) override;
    void remove_body(BodyHandle body) override;
    void set_body_shapes(BodyHandle, const std::vector<ShapeDesc>&) override {}
    void set_body_settings(BodyHandle, const BodySettings&) override {}
    void teleport_body(BodyHandle body, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                       const Vec3& angular_velocity) override;
    void move_kinematic(BodyHandle body, const Vec3& position, const Quat& rotation) override;
    void set_body_velocity(BodyHandle body, const Vec3& velocity, const Vec3& angular_velocity) override;
    void apply_force(BodyHandle, ForceMode, const Vec3&, const Vec3*) override {}
    void apply_torque(BodyHandle, ForceMode, const Vec3&) override {}
    void set_sleeping(BodyHandle body, bool sleeping) override;
    BodyState body_state(BodyHandle body) const override;

    StaticHandle add_static(const ShapeDesc&) override { return StaticHandle(m_next_id++); }
    void remove_static(StaticHandle) override {}
    void set_static_pose(StaticHandle, const Vec3&, const Quat&) override {}

    TriggerHandle add_trigger(const ShapeDesc&, BodyHandle) override { return TriggerHandle(m_next_id++); }
    void remove_trigger(TriggerHandle) override {}
    void set_trigger_pose(TriggerHandle, const Vec3&, const Quat&) override {}

    JointHandle add_joint(const JointDesc&) override { return JointHandle(m_next_id++); }
    void remove_joint(JointHandle) override {}

    VehicleHandle add_vehicle(BodyHandle body, const std::vector<WheelDesc>& wheels) override;
    void remove_vehicle(VehicleHandle id) override;
    void set_wheel(VehicleHandle vehicle, int wheel, const WheelDesc& desc) override;
    void set_wheel_input(VehicleHandle, int, const WheelInput&) override {}
    WheelState wheel_state(VehicleHandle vehicle, int wheel) const override;

    void step(double) override {}
    void overlaps(std::vector<std::pair<int, int>>& out) override { out.clear(); }
    void contacts(std::vector<ContactReport>& out) override { out.clear(); }
    bool raycast(const Vec3&, const Vec3&, double, bool, const std::function<bool(int)>&, RayReport&) override {
        return false;
    }

private:
    struct Vehicle {
        BodyHandle body;
        std::vector<WheelDesc> wheels;
    };

    std::map<BodyHandle, BodyState> m_bodies;
    std::map<VehicleHandle, Vehicle> m_vehicles;
    int m_next_id = 1;
};

}  // namespace engine
