// The windowed game's speed: level 12 played by the autopilot in a 1280x720 window, uncapped (no
// vsync, no frame cap), so the figures are the renderer's and the simulation's: frames per second
// (median and the slowest 1 % of frames), the process's peak memory, and the time from the start
// to the first drawn frame of the gameplay scene, and the 3D view's internal resolution the
// renderer settled on (it lowers it when frames miss 60 Hz). Needs a display; under a virtual one:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/window_bench [FRAMES] [--full]
// --full holds the 3D view at the window's resolution (the renderer's cost before it adapts).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/engine_setup.h"
#include "app/window_front_end.h"
#include "engine/core/world.h"
#include "engine/render/window_render_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// User and system time of all the process's threads (the renderer's included), in seconds.
double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peak_memory_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    int frames = 1800;
    bool full = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--full") {
            full = true;
        } else {
            frames = std::max(1, std::atoi(argv[i]));
        }
    }
    engine::World world;
    if (!app::install_engine(world)) return 1;
    const std::filesystem::path store = std::filesystem::temp_directory_path() / "convoy_window_bench.json";
    std::filesystem::remove(store);
    world.set_store(std::make_unique<engine::Store>(store));
    world.store().set_int("Level", 12);
    world.store().set_int("currentSelectedCar", 0);

    app::WindowFrontEnd window(world);
    engine::WindowOptions options;
    options.vsync = false;
    options.frame_cap_hz = 0;
    bool no_display = false;
    engine::Status s = window.open(options, no_display);
    if (!s) {
        std::fprintf(stderr, "window_bench: %s\n", s.message().c_str());
        return 1;
    }
    window.renderer().set_adaptive_resolution(!full);
    s = world.load_scene(1);
    if (!s) {
        std::fprintf(stderr, "window_bench: %s\n", s.message().c_str());
        return 1;
    }
    std::ostringstream timeline;
    app::Autopilot pilot(world, timeline);
    pilot.step();
    world.frame(1.0 / 60);
    const double first_frame = seconds_since(start);

    std::vector<double> frame_seconds;
    frame_seconds.reserve(static_cast<std::size_t>(frames));
    int most_draws = 0;
    std::vector<int> draws, shadow_draws;
    draws.reserve(static_cast<std::size_t>(frames));
    shadow_draws.reserve(static_cast<std::size_t>(frames));
    double view_pixels = 0;
    const double cpu_from = cpu_seconds();
    for (int i = 0; i < frames && !world.quit_requested(); ++i) {
        const Clock::time_point from = Clock::now();
        pilot.step();
        world.frame(1.0 / 60);
        frame_seconds.push_back(seconds_since(from));
        const engine::RenderStats& stats = window.renderer().stats();
        most_draws = std::max(most_draws, stats.draw_calls);
        draws.push_back(stats.draw_calls);
        shadow_draws.push_back(stats.shadow_draw_calls);
        view_pixels += static_cast<double>(stats.view_width) * stats.view_height;
    }
    const double cpu_per_frame = (cpu_seconds() - cpu_from) / static_cast<double>(frame_seconds.size());
    std::sort(frame_seconds.begin(), frame_seconds.end());
    const double median = frame_seconds[frame_seconds.size() / 2];
    const double slowest = frame_seconds[std::min(frame_seconds.size() - 1, frame_seconds.size() * 99 / 100)];
    std::printf("level 12, 1280x720, %zu frames (%.0f s of game time)\n", frame_seconds.size(), world.time().time());
    std::printf("frames per second: median %.1f, slowest 1%% %.1f\n", 1 / median, 1 / slowest);
    std::printf("processor time per frame, all threads: %.1f ms\n", 1000 * cpu_per_frame);
    const engine::RenderStats& last = window.renderer().stats();
    std::printf("3D view's internal resolution: %dx%d at the end, %.0f%% of the window's pixels on average\n",
                last.view_width, last.view_height, 100 * view_pixels / static_cast<double>(frame_seconds.size()) / (1280.0 * 720.0));
    std::sort(draws.begin(), draws.end());
    std::sort(shadow_draws.begin(), shadow_draws.end());
    std::printf("draw calls per frame: at most %d, median %d, and the shadow's median %d\n", most_draws,
                draws[draws.size() / 2], shadow_draws[shadow_draws.size() / 2]);
    std::printf("first drawn frame of the gameplay scene: %.3f s after the start\n", first_frame);
    std::printf("peak memory: %.1f MB\n", peak_memory_mb());
    return 0;
}
