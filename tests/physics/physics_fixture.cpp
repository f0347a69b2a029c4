/*
 * Builds the scenes by creating objects in the world and attaching colliders, bodies and
 * listeners, then steps them frame by frame. Listeners append to the log of the scene that made
 * them, so callbacks from different objects end up in one list in the order they arrived.
 * References and pointers handed out here refer to objects the scene's world holds, so they must
 * not be used after the scene is gone. Scenes are built first and then advanced with run.
 */
#include "physics_fixture.h"

#include <gtest/gtest.h>

#include "engine/physics/bullet/bullet_factory.h"

namespace convoy_test {

using engine::GameObject;
using engine::Vec3;

void Listener::reflect(engine::TypeBuilder<Listener>&) {}

void Listener::on_trigger_enter(engine::Component& other) {
    note("enter", other);
    // The entry is logged first, so the log shows the enter that led to the destroy.
    if (destroy_self_on_enter) world().destroy(game_object());
}

void Listener::on_collision_enter(const engine::Collision& c) {
    // The collision is kept even when no log is attached. The copy still points at the other
    // object, so read it while that object is alive.
    collisions.push_back(c);
    if (log) log->push_back(label + " collide " + c.other->name());
}

void Listener::note(const char* kind, engine::Component& other) {
    if (log) log->push_back(label + " " + kind + " " + other.game_object().name());
}

PhysicsScene::PhysicsScene() : PhysicsScene(engine::make_bullet_backend()) {}

PhysicsScene::PhysicsScene(std::unique_ptr<engine::PhysicsBackend> backend) {
    // A failure is recorded but doesn't stop the constructor, since gtest's fatal assertions can't
    // be used in one.
    EXPECT_TRUE(engine::install_physics(world, std::move(backend)).is_ok());
}

void PhysicsScene::run(int steps) {
    for (int i = 0; i < steps; ++i) world.frame(kStep);
}

GameObject& PhysicsScene::ground(double y) {
    GameObject& g = world.create_object("Ground");
    g.transform().set_position({0, y, 0});
    g.add_component<engine::GroundCollider>();
    return g;
}

GameObject& PhysicsScene::box(const std::string& name, const Vec3& position, const Vec3& size, double mass,
                              GameObject* parent) {
    GameObject& o = world.create_object(name, parent);
    o.transform().set_position(position);
    o.add_component<engine::BoxCollider>()->size = size;
    // Without a Rigidbody of its own, a box parented under a body acts as part of that body; this
    // is how compound shapes are made.
    if (mass > 0) o.add_component<engine::Rigidbody>()->mass = static_cast<float>(mass);
    return o;
}

GameObject& PhysicsScene::trigger_box(const std::string& name, const Vec3& position, const Vec3& size) {
    GameObject& o = box(name, position, size, 0);
    o.get_component<engine::BoxCollider>()->isTrigger = true;
    return o;
}

Listener& PhysicsScene::listen(GameObject& o, const std::string& label) {
    auto* l = o.add_component<Listener>();
    // The listener keeps a pointer to this scene's log, so the scene must stay at the same address
    // while the listener can still report.
    l->log = &log;
    l->label = label;
    return *l;
}

void Vehicle::drive(double motor_torque, double brake_torque, double steer) {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // Wheel order matters: indices 0 and 1 steer, the rest are driven. Each driven wheel gets
        // the full torque, so drive(800) applies 800 at both rear wheels. The settings hold until
        // the next call.
        const bool front = i < 2;
        wheels[i]->motorTorque = front ? 0 : static_cast<float>(motor_torque);
        wheels[i]->brakeTorque = static_cast<float>(brake_torque);
        wheels[i]->steerAngle = front ? static_cast<float>(steer) : 0;
    }
}

bool Vehicle::all_grounded() const {
    for (const auto* w : wheels) {
        if (!w->is_grounded()) return false;
    }
    return true;
}

Vehicle make_vehicle(PhysicsScene& s, const Vec3& position, GameObject* parent) {
    Vehicle v;
    v.body = &s.box("Truck", position, {2, 1, 4}, 1500, parent);
    v.rb = v.body->get_component<engine::Rigidbody>();
    // Lowers the centre of mass to the height of the wheel mounts.
    v.rb->centerOfMass = {0, -0.3, 0};
    const Vec3 mounts[] = {{-0.9, -0.3, 1.4}, {0.9, -0.3, 1.4}, {-0.9, -0.3, -1.4}, {0.9, -0.3, -1.4}};
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = s.world.create_object(names[i], v.body);
        w.transform().set_local_position(mounts[i]);
        auto* wheel = w.add_component<engine::WheelCollider>();
        wheel->radius = 0.4f;
        wheel->suspensionDistance = 0.3f;
        wheel->suspensionSpring.spring = 50000;
        wheel->suspensionSpring.damper = 5000;
        v.wheels.push_back(wheel);
    }
    return v;
}

}  // namespace convoy_test
