// Vehicle package costs: one frame of a driven 9 t truck with its pedals and driving camera (the
// gameplay frame's vehicle share), and gathering the on-screen inputs from scenes of growing size,
// which every controller does once per fixed step.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_inputs.h"
#include "engine/vehicle/vehicle_types.h"

namespace {

using engine::GameObject;
using engine::PedalInput;
using engine::PedalKind;
using engine::World;

PedalInput& add_pedal(World& w, PedalKind kind) {
    auto* p = w.create_object("Pedal").add_component<PedalInput>();
    p->pedal = kind;
    return *p;
}

void build_truck(World& w) {
    GameObject& root = w.create_object("Truck");
    root.set_tag("PlayerCar");
    root.transform().set_position({0, 0.1, 0});
    auto* body = root.add_component<engine::Rigidbody>();
    body->mass = 9000;
    body->centerOfMass = {0, 0.8, 0};
    auto* box = root.add_component<engine::BoxCollider>();
    box->size = {2.5, 1.6, 8.5};
    box->center = {0, 1.7, 0.2};
    auto* controller = root.add_component<engine::VehicleController>();
    controller->engineRunning = true;
    const double axles[] = {2.9, -1.3, -2.7};
    for (int a = 0; a < 3; ++a) {
        for (int side = -1; side <= 1; side += 2) {
            GameObject& wheel = w.create_object("Wheel", &root);
            wheel.transform().set_local_position({1.1 * side, 0.95, axles[a]});
            auto* collider = wheel.add_component<engine::WheelCollider>();
            collider->radius = 0.55f;
            collider->suspensionDistance = 0.35f;
            collider->suspensionSpring.spring = 160000;
            collider->suspensionSpring.damper = 16000;
            engine::VehicleWheel vw;
            vw.collider = collider;
            vw.model = &w.create_object("Model", &root);
            vw.steer = a == 0;
            vw.power = a > 0;
            controller->wheels.push_back(vw);
        }
    }
}

void BM_DrivenTruckFrame(benchmark::State& state) {
    World w;
    (void)engine::install_physics(w, engine::make_bullet_backend());
    (void)engine::install_vehicle(w);
    w.create_object("Ground").add_component<engine::GroundCollider>();
    build_truck(w);
    w.create_object("Camera").add_component<engine::DrivingCamera>();
    PedalInput& gas = add_pedal(w, PedalKind::Throttle);
    PedalInput& right = add_pedal(w, PedalKind::SteerRight);
    add_pedal(w, PedalKind::Brake);
    add_pedal(w, PedalKind::SteerLeft);
    gas.set_target(0.5);
    int frame = 0;
    for (auto _ : state) {
        // Weave, so steering and shifting stay busy.
        right.press((++frame / 120) % 2 == 0);
        w.frame(1.0 / 60);
    }
}
BENCHMARK(BM_DrivenTruckFrame);

void BM_GatherInputs(benchmark::State& state) {
    World w;
    (void)engine::install_physics(w, engine::make_bullet_backend());
    (void)engine::install_vehicle(w);
    for (int i = 0; i < state.range(0); ++i) w.create_object("Scenery" + std::to_string(i));
    add_pedal(w, PedalKind::Throttle).set_target(1);
    add_pedal(w, PedalKind::Brake);
    w.frame(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(engine::gather_vehicle_inputs(w));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GatherInputs)->Arg(100)->Arg(1000)->Arg(5000)->Complexity();

}  // namespace
