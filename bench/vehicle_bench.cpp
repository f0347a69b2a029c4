// Vehicle package costs: one frame of a driven 9 t truck with its pedals and driving camera (the
// gameplay frame's vehicle share), and gathering the on-screen inputs from scenes of growing size,
// which every controller does once per fixed step.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_inputs.h"
#include "engine/vehicle/vehicle_types.h"
#include "tests/support/six_wheel_truck.h"

namespace {

using engine::PedalInput;
using engine::PedalKind;
using engine::World;

PedalInput& add_pedal(World& w, PedalKind kind) {
    auto* p = w.create_object("Pedal").add_component<PedalInput>();
    p->pedal = kind;
    return *p;
}

void BM_DrivenTruckFrame(benchmark::State& state) {
    World w;
    (void)engine::install_physics(w, engine::make_bullet_backend());
    (void)engine::install_vehicle(w);
    w.create_object("Ground").add_component<engine::GroundCollider>();
    convoy_test::build_six_wheel_truck(w, "Truck", {0, 0.1, 0}).controller->engineRunning = true;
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
