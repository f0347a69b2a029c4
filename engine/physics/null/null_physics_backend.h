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

    int add_body(const BodyDesc& body, const std::vector<ShapeDesc>& shapes) override;
    void remove_body(int body) override;
    void set_body_shapes(int, const std::vector<ShapeDesc>&) override {}
    void set_body_settings(int, const BodySettings&) override {}
    void teleport_body(int body, const Vec3& position, const Quat& rotation, const Vec3& velocity,
                       const Vec3& angular_velocity) override;
    void move_kinematic(int body, const Vec3& position, const Quat& rotation) override;
    void set_body_velocity(int body, const Vec3& velocity, const Vec3& angular_velocity) override;
    void apply_force(int, ForceMode, const Vec3&, const Vec3*) override {}
    void apply_torque(int, ForceMode, const Vec3&) override {}
    void set_sleeping(int body, bool sleeping) override;
    BodyState body_state(int body) const override;

    int add_static(const ShapeDesc&) override { return m_next_id++; }
    void remove_static(int) override {}
    void set_static_pose(int, const Vec3&, const Quat&) override {}

    int add_trigger(const ShapeDesc&, int) override { return m_next_id++; }
    void remove_trigger(int) override {}
    void set_trigger_pose(int, const Vec3&, const Quat&) override {}

    int add_joint(const JointDesc&) override { return m_next_id++; }
    void remove_joint(int) override {}

    int add_vehicle(int body, const std::vector<WheelDesc>& wheels) override;
    void remove_vehicle(int id) override;
    void set_wheel(int vehicle, int wheel, const WheelDesc& desc) override;
    void set_wheel_input(int, int, const WheelInput&) override {}
    WheelState wheel_state(int vehicle, int wheel) const override;

    void step(double) override {}
    void overlaps(std::vector<std::pair<int, int>>& out) override { out.clear(); }
    void contacts(std::vector<ContactReport>& out) override { out.clear(); }
    bool raycast(const Vec3&, const Vec3&, double, bool, const std::function<bool(int)>&, RayReport&) override {
        return false;
    }

private:
    struct Vehicle {
        int body = 0;
        std::vector<WheelDesc> wheels;
    };

    std::map<int, BodyState> m_bodies;
    std::map<int, Vehicle> m_vehicles;
    int m_next_id = 1;
};

}  // namespace engine
