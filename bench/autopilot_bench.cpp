// A whole level played by the autopilot, as ./run.sh plays level 1: level 12 (the longest road)
// from the scene load to the completion. The figures are game seconds played per wall second
// and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <sstream>

#include "app/autopilot.h"
#include "app/engine_setup.h"
#include "engine/core/world.h"

namespace {

double peak_memory_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void BM_AutoplayLevel12(benchmark::State& state) {
    double game = 0, wall = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        engine::World world;
        if (!app::install_engine(world)) state.SkipWithError("set-up failed");
        world.store().set_int("Level", 12);
        world.store().set_int("currentSelectedCar", 0);
        if (!world.load_scene(1)) state.SkipWithError("load failed");
        std::ostringstream timeline;
        app::Autopilot pilot(world, timeline);
        if (pilot.play(1.0 / 60, 300) != app::Autopilot::Outcome::Completed) state.SkipWithError("not completed");
        game += world.time().time();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["game_per_wall"] = game / wall;
    state.counters["peak_MB"] = peak_memory_mb();
}
BENCHMARK(BM_AutoplayLevel12)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
