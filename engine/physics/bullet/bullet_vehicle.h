// BulletVehicle: the wheels under one body as Bullet's raycast vehicle, plus what that model
// leaves out: springs and tyre grip in engine units (N/m, friction coefficients limited by the
// wheel's load), a sphere per wheel so wheels meet trigger volumes, and holding a braked,
// undriven vehicle still once it has stopped, since the raycast model shakes and creeps at rest.
// The backend updates it before each step (never on a kinematic chassis, whose zero mass Bullet's
// springs would divide by); it adds its wheel sensors to the world and takes them out again.
#pragma once

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/backend_types.h"
#include "engine/physics/bullet/bullet_shapes.h"
#include "engine/physics/bullet/shape_tags.h"

class btDiscreteDynamicsWorld;

namespace engine {

class VehicleRaycaster;

class BulletVehicle final : public btRaycastVehicle {
public:
    static std::unique_ptr<BulletVehicle> create(btDiscreteDynamicsWorld& world, btRigidBody& chassis, BodyHandle body,
                                                 const std::vector<WheelDesc>& wheels);
    ~BulletVehicle() override;

    void set_wheel(int index, const WheelDesc& desc);
    void set_input(int index, const WheelInput& input);
    // The chassis mass changed: springs are per unit mass in Bullet.
    void retune();
    // The chassis was placed somewhere new.
    void release() { m_held = false; m_still_steps = 0; }

    void before_step(double dt);
    void after_step(double dt);
    WheelState state(int index) const;
    BodyHandle body() const { return m_tag.body; }
    // The wheels' spheres, for trigger overlaps.
    const std::vector<const btCollisionObject*>& sensors() const { return m_sensor_objects; }

private:
    BulletVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, BodyHandle body, std::unique_ptr<VehicleRaycaster> ray,
                  const std::vector<WheelDesc>& wheels);

    struct Sensor {
        LeafShape leaf;
        std::unique_ptr<btCollisionObject> object;
    };

    void tune(int index);
    btCollisionObject* sensor(int index);
    void place_sensor(int index);
    bool wants_hold() const;
    void hold_still();

    btDiscreteDynamicsWorld& m_world;
    std::unique_ptr<VehicleRaycaster> m_ray;
    ObjectTag m_tag;
    std::vector<WheelDesc> m_wheels;
    std::vector<WheelInput> m_inputs;
    std::vector<Sensor> m_sensors;
    std::vector<const btCollisionObject*> m_sensor_objects;
    double m_dt = 0.02;
    bool m_held = false;
    int m_still_steps = 0;
    btTransform m_hold_pose;
};

}  // namespace engine
