// The cost of one physics step (a frame of exactly one 0.02 s step): a vehicle alone on the ground,
// and a truck towing a trailer with loose cargo past trigger gates and obstacles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/ball_joint.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

// Passed to frame() and multiplied by the step count in drive(), so the steering wave follows
// simulated time, not the clock on the wall.
constexpr double kStep = 0.02;
// Rebuilt this often, so the rig never drives off into nowhere or piles up.
constexpr int kStepsPerScene = 3000;

// A mass of 0 adds no Rigidbody, leaving a bare collider; the gates and rocks are made that way.
GameObject& add_box(World& w, const std::string& name, const Vec3& at, const Vec3& size, float mass,
                    bool trigger = false) {
    GameObject& o = w.create_object(name);
    o.transform().set_position(at);
    auto* box = o.add_component<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    if (mass > 0) o.add_component<engine::Rigidbody>()->mass = mass;
    return o;
}

// Wheels are children of the body, placed in its local space, and come back in the order of
// mounts, which callers rely on when they index the result.
std::vector<engine::WheelCollider*> add_wheels(World& w, GameObject& body, const std::vector<Vec3>& mounts) {
    std::vector<engine::WheelCollider*> wheels;
    for (const Vec3& m : mounts) {
        GameObject& o = w.create_object("Wheel", &body);
        o.transform().set_local_position(m);
        auto* wheel = o.add_component<engine::WheelCollider>();
        wheel->radius = 0.45f;
        wheel->suspensionDistance = 0.3f;
        wheel->suspensionSpring.spring = 60000;
        wheel->suspensionSpring.damper = 6000;
        wheels.push_back(wheel);
    }
    return wheels;
}

// The wheel pointers belong to objects inside world. World sits on the heap, so moving a Rig
// leaves them valid, but they die with that world.
struct Rig {
    std::unique_ptr<World> world;
    std::vector<engine::WheelCollider*> drive;
    std::vector<engine::WheelCollider*> steer;
    int steps = 0;
};

Rig vehicle_rig() {
    Rig r;
    r.world = std::make_unique<World>();
    World& w = *r.world;
    (void)engine::install_physics(w, engine::make_bullet_backend());
    w.create_object("Ground").add_component<engine::GroundCollider>();
    GameObject& truck = add_box(w, "Truck", {0, 1.2, 0}, {2.2, 1.2, 5}, 2000);
    auto wheels = add_wheels(w, truck, {{-1, -0.5, 1.7}, {1, -0.5, 1.7}, {-1, -0.5, -1.7}, {1, -0.5, -1.7}});
    // Mounts 0 and 1 sit at z 1.7 and steer; 2 and 3 at z -1.7 drive. Reordering the mount list
    // would swap these roles.
    r.steer = {wheels[0], wheels[1]};
    r.drive = {wheels[2], wheels[3]};
    return r;
}

Rig convoy_rig() {
    Rig r = vehicle_rig();
    World& w = *r.world;
    GameObject& trailer = add_box(w, "Trailer", {0, 1.2, -6.5}, {2.4, 0.6, 7}, 1500);
    // A trailer on a ball hitch rolls and sways unless damped.
    trailer.get_component<engine::Rigidbody>()->angularDrag = 1.5f;
    add_wheels(w, trailer, {{-1.1, -0.4, -2.5}, {1.1, -0.4, -2.5}, {-1.1, -0.4, -1.3}, {1.1, -0.4, -1.3}});
    auto* hitch = trailer.add_component<engine::BallJoint>();
    hitch->connectedBody = w.find("Truck")->get_component<engine::Rigidbody>();
    // The trailer's centre is at z -6.5, so 4 ahead is z -2.5: the truck's rear face (half of its
    // length 5), and 0.5 beyond the trailer's front at -3.
    hitch->anchor = {0, 0, 4};
    for (int i = 0; i < 6; ++i) {
        // i % 2 picks the side and the integer i / 2 the row: z -8.5, -6.9, -5.3. Boxes start with
        // their undersides at 1.55, just above the trailer's top at 1.5.
        add_box(w, "Cargo", {i % 2 ? 0.55 : -0.55, 2.05, -8.5 + (i / 2) * 1.6}, {1, 1, 1}, 150);
    }
    for (int i = 0; i < 20; ++i) add_box(w, "Gate", {0, 2, 10.0 + i * 12}, {8, 4, 1}, 0, true);
    for (int i = 0; i < 10; ++i) add_box(w, "Rock", {i % 2 ? 8.0 : -8.0, 0.5, 15.0 + i * 20}, {2, 1, 2}, 0);
    return r;
}

void drive(Rig& r) {
    const double t = r.steps * kStep;
    for (auto* w : r.drive) w->motorTorque = 900;
    // Swings between -3 and 3 with a period of 2π / 0.3, about 21 s or 1050 steps.
    for (auto* w : r.steer) w->steerAngle = static_cast<float>(3 * std::sin(t * 0.3));
    r.world->frame(kStep);
    ++r.steps;
}

void run(benchmark::State& state, Rig (*make)()) {
    Rig r = make();
    for (int i = 0; i < 50; ++i) drive(r);
    for (auto _ : state) {
        // The 50 untimed warm-up steps count too, so each rig gives 2950 timed steps before its
        // replacement is built and warmed up with the timer paused.
        if (r.steps >= kStepsPerScene) {
            state.PauseTiming();
            r = make();
            for (int i = 0; i < 50; ++i) drive(r);
            state.ResumeTiming();
        }
        drive(r);
    }
}

void BM_StepOfAVehicleOnThePlane(benchmark::State& state) { run(state, vehicle_rig); }
BENCHMARK(BM_StepOfAVehicleOnThePlane)->Unit(benchmark::kMicrosecond);

void BM_StepOfTruckTrailerCargoTriggersAndObstacles(benchmark::State& state) { run(state, convoy_rig); }
BENCHMARK(BM_StepOfTruckTrailerCargoTriggersAndObstacles)->Unit(benchmark::kMicrosecond);

}  // namespace
