// The 9 t three-axle truck the vehicle tests drive and the vehicle benchmark times, built in code:
// steered front axle, two driven rear axles that also take the handbrake, its origin on the ground.
// Leans on the physics and vehicle facades only; the caller installs the backends.
#pragma once

#include <string>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace engine {
class GameObject;
class Rigidbody;
class VehicleController;
class World;
}  // namespace engine

namespace convoy_test {

struct SixWheelTruck {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::VehicleController* controller = nullptr;
};

// Tagged "PlayerCar"; wheels "Wheel0L".."Wheel2R" with models "Model0L".."Model2R" beside them.
SixWheelTruck build_six_wheel_truck(engine::World& w, const std::string& name, const engine::Vec3& at,
                                    const engine::Quat& rotation = engine::Quat::identity());

}  // namespace convoy_test
