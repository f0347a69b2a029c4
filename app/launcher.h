// Launcher: the convoy program from its arguments to its exit code: reads the command line, opens
// the saved progress, sets up the engine, opens the window unless the run is headless or there is
// no display, starts the first scene and then plays it (in the window until it closes, headless
// for a while), runs a scenario script or lets the autopilot play, flushing the store at every
// way out. Leans on CommandLine, install_engine, WindowFrontEnd, ScenarioRunner and engine::World.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace engine {
class World;
}

namespace app {

class CommandLine;
struct Recording;
class WindowFrontEnd;

class Launcher {
public:
    // in is what "--script -" reads; out gets the summary, script output and log echo; err the rest.
    Launcher(std::istream& in, std::ostream& out, std::ostream& err) : m_in(in), m_out(out), m_err(err) {}

    // 0 on success, 1 when the game could not run (a scene, the store, the engine), 2 for a bad
    // command line or a bad script line.
    int run(const std::vector<std::string>& args);

private:
    int run_world(const CommandLine& line, std::istream* script);
    engine::Status open_store(const CommandLine& line, engine::World& world);
    void open_window(const CommandLine& line, WindowFrontEnd& window);
    int play(const CommandLine& line, engine::World& world);
    int play_windowed(const CommandLine& line, engine::World& world, WindowFrontEnd& window);
    int save_screenshot(const CommandLine& line, WindowFrontEnd& window, int code);
    int autoplay(const CommandLine& line, engine::World& world, Recording& recording);
    int monkey(const CommandLine& line, engine::World& world, Recording& recording);
    int save_recording(const CommandLine& line, engine::World& world, Recording& recording, int code);
    int replay(const CommandLine& line);
    int finish(engine::World& world, int code);

    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace app
