// The menu scene: from nothing to its first frame (load, start-up, first-run settings, unlock
// scan), and the hand-over from a level button to the gameplay scene's first frame, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/engine_setup.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/menu/main_menu_script.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_MenuLoadToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        if (!app::install_engine(world)) state.SkipWithError("set-up failed");
        if (!world.load_scene(0)) state.SkipWithError("load failed");
        world.frame(kFrame);
        benchmark::DoNotOptimize(world.scene().roots().size());
    }
}
BENCHMARK(BM_MenuLoadToFirstFrame)->Unit(benchmark::kMillisecond);

// Timed from the tap on level 1's button to the first frame played on the gameplay scene.
void BM_MenuToGameplayHandOver(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        if (!app::install_engine(*world) || !world->load_scene(0)) state.SkipWithError("menu did not load");
        world->frame(kFrame);
        auto* menu = world->find_object_of_type<MainMenuScript>();
        if (!menu) state.SkipWithError("no menu controller");
        state.ResumeTiming();
        menu->LevelSelectionPanel_Function(1);
        for (int frames = 0; world->scene().build_index() != 1 && frames < 100; ++frames) world->frame(kFrame);
        world->frame(kFrame);
        state.PauseTiming();
        if (world->scene().build_index() != 1) state.SkipWithError("no hand-over");
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuToGameplayHandOver)->Unit(benchmark::kMillisecond);

}  // namespace
