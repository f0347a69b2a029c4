/*
 * Builds the truck as one root object carrying the body, box and controller, with a collider
 * object and a model object under it for each wheel. The controller goes on before the loop, which
 * fills its wheel list from the front axle back, left before right. The returned pointers refer to
 * objects in the caller's world and do not keep them alive.
 */
#include "tests/support/six_wheel_truck.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_types.h"

namespace convoy_test {

SixWheelTruck build_six_wheel_truck(engine::World& w, const std::string& name, const engine::Vec3& at,
                                    const engine::Quat& rotation) {
    SixWheelTruck t;
    engine::GameObject& root = w.create_object(name);
    root.set_tag("PlayerCar");
    root.transform().set_position_and_rotation(at, rotation);
    t.root = &root;
    t.body = root.add_component<engine::Rigidbody>();
    t.body->mass = 9000;
    // The centre of mass sits 0.9 below the centre of the box, which is at 1.7.
    t.body->centerOfMass = {0, 0.8, 0};
    auto* box = root.add_component<engine::BoxCollider>();
    box->size = {2.5, 1.6, 8.5};
    box->center = {0, 1.7, 0.2};
    t.controller = root.add_component<engine::VehicleController>();

    const double axles[] = {2.9, -1.3, -2.7};
    for (int a = 0; a < 3; ++a) {
        for (int side = -1; side <= 1; side += 2) {
            const std::string tag = std::to_string(a) + (side < 0 ? "L" : "R");
            engine::GameObject& wheel = w.create_object("Wheel" + tag, &root);
            // For a = 0 and side = 1 this gives (1.1, 0.95, 2.9), the front right wheel.
            wheel.transform().set_local_position({1.1 * side, 0.95, axles[a]});
            auto* collider = wheel.add_component<engine::WheelCollider>();
            collider->radius = 0.55f;
            collider->suspensionDistance = 0.35f;
            collider->suspensionSpring.spring = 160000;
            collider->suspensionSpring.damper = 16000;
            engine::VehicleWheel vw;
            vw.collider = collider;
            vw.model = &w.create_object("Model" + tag, &root);
            vw.steer = a == 0;
            vw.power = a > 0;
            vw.handbrake = a > 0;
            t.controller->wheels.push_back(vw);
        }
    }
    return t;
}

}  // namespace convoy_test
