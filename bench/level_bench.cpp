// The gameplay scene: how long it takes to load, and what a frame of level 12 costs next to a bare
// physics step of the same bodies (the ratio is our frame's overhead over the physics alone).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/button.h"
#include "engine/vehicle/dashboard_button.h"

namespace {

// Level 12 with truck 0, engine started, one physics step per frame.
struct Level12 {
    engine::World world;
    bool ok = false;

    Level12() {
        if (!app::install_engine(world)) return;
        world.store().set_int("Level", 12);
        world.store().set_int("currentSelectedCar", 0);
        if (!world.load_scene(1)) return;
        world.frame(0.02);
        for (auto* d : world.find_objects_of_type<engine::DashboardButton>()) {
            if (d->buttonType != engine::DashboardButtonType::Start) continue;
            if (auto* b = d->game_object().get_component<engine::Button>()) b->click();
        }
        for (int i = 0; i < 100; ++i) world.frame(0.02);
        ok = true;
    }
};

void BM_LoadGameplayScene(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        if (!app::install_engine(world)) state.SkipWithError("set-up failed");
        world.store().set_int("Level", 12);
        if (!world.load_scene(1)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(world.scene().roots().size());
    }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMillisecond);

// The load alone: the world's set-up before it and its teardown after it are not timed.
void BM_LoadGameplaySceneOnly(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        if (!app::install_engine(*world)) state.SkipWithError("set-up failed");
        world->store().set_int("Level", 12);
        state.ResumeTiming();
        if (!world->load_scene(1)) state.SkipWithError("load failed");
        state.PauseTiming();
        benchmark::DoNotOptimize(world->scene().roots().size());
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplaySceneOnly)->Unit(benchmark::kMillisecond);

void BM_Level12Frame(benchmark::State& state) {
    Level12 level;
    if (!level.ok) state.SkipWithError("level 12 did not load");
    for (auto _ : state) level.world.frame(0.02);
}
BENCHMARK(BM_Level12Frame)->Unit(benchmark::kMicrosecond);

void BM_Level12BarePhysicsStep(benchmark::State& state) {
    Level12 level;
    auto* physics = level.world.system<engine::PhysicsSystem>();
    if (!level.ok || !physics) state.SkipWithError("level 12 did not load");
    for (auto _ : state) physics->backend().step(0.02);
}
BENCHMARK(BM_Level12BarePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
