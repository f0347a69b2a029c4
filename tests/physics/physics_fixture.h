// A headless world with physics and helpers that build the small scenes the physics suites use:
// ground, boxes, a four-wheel vehicle, and a Listener that logs trigger and collision callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"

namespace convoy_test {

constexpr double kStep = 0.02;

// Writes "label kind other-object" for every callback, with the fixed step it came in.
class Listener : public engine::Component {
    CONVOY_COMPONENT(Listener)

public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::vector<engine::Collision> collisions;
    bool destroy_self_on_enter = false;

    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_stay(engine::Component& other) override { note("stay", other); }
    void on_trigger_exit(engine::Component& other) override { note("exit", other); }
    void on_collision_enter(const engine::Collision& c) override;

private:
    void note(const char* kind, engine::Component& other);
};

struct PhysicsScene {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports exits
    engine::World world;

    PhysicsScene();  // on Bullet
    explicit PhysicsScene(std::unique_ptr<engine::PhysicsBackend> backend);
    void run(int steps);

    engine::GameObject& ground(double y = 0);
    // A box; mass 0 leaves it static.
    engine::GameObject& box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size = {1, 1, 1},
                            double mass = 1, engine::GameObject* parent = nullptr);
    engine::GameObject& trigger_box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size);
    Listener& listen(engine::GameObject& o, const std::string& label);
};

// A 1500 kg body with four wheels, centred at x = 0 facing +z.
struct Vehicle {
    engine::GameObject* body = nullptr;
    engine::Rigidbody* rb = nullptr;
    std::vector<engine::WheelCollider*> wheels;  // front left, front right, rear left, rear right

    void drive(double motor_torque, double brake_torque = 0, double steer = 0);
    bool all_grounded() const;
};

Vehicle make_vehicle(PhysicsScene& s, const engine::Vec3& position, engine::GameObject* parent = nullptr);

}  // namespace convoy_test
