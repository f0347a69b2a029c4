/*
 * Turns a command line into one run of the game and its exit code. A normal run builds a world in
 * a fixed order (engine, store, seed, ads, progress, window, scene) and hands it to a script, the
 * autopilot, the monkey or free play; a replay builds its own world from a recording and compares
 * the end states. The code then passes through the closing steps, which may turn a 0 into an error
 * but keep an earlier failure. Once the world has its store, every return goes through finish(),
 * so progress is flushed on errors too.
 */
#include "app/launcher.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "app/autopilot.h"
#include "app/campaign.h"
#include "app/command_line.h"
#include "app/engine_setup.h"
#include "app/monkey.h"
#include "app/recording.h"
#include "app/scenario_runner.h"
#include "app/store_location.h"
#include "app/window_front_end.h"
#include "app/window_icon.h"
#include "engine/ads_sdk/ad_networks.h"
#include "engine/core/field_type.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/progress/progress.h"

namespace app {
namespace {

// Exit codes beside 0 for success. This one also covers a script or a recording that cannot be
// read.
constexpr int kUsageError = 2;
constexpr int kRunError = 1;
// The autopilot or campaign ended without a world failure but short of its goal.
constexpr int kNotCompleted = 3;
constexpr int kBreach = 4;
constexpr int kReplayDiffers = 5;
// Summed frame lengths land a hair short of a round number of seconds.
constexpr double kTimeTolerance = 1e-9;
// The longest real-time frame a window plays; a longer stall plays as this.
constexpr double kMaxWindowFrame = 0.1;
// The desktop scales the window's icon down for the title and task bars.
constexpr int kIconSize = 64;

// A fresh folder under the system's temporary folder, so a demonstration pays nothing into the
// player's progress; empty on failure.
std::string temporary_data_dir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return "";
    std::string pattern = (base / "convoy-autoplay-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
    // string.
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

std::size_t object_count(const engine::World& world) {
    std::size_t n = 0;
    world.for_each_object([&](engine::GameObject&) { ++n; });
    return n;
}

}  // namespace

int Launcher::run(const std::vector<std::string>& args) {
    CommandLine line;
    engine::Status s = line.parse(args);
    if (!s) {
        m_err << "convoy: " << s.message() << '\n' << CommandLine::usage();
        return kUsageError;
    }
    if (line.help()) {
        m_out << CommandLine::usage();
        return 0;
    }
    if (line.version()) {
        m_out << CommandLine::version_line();
        return 0;
    }
    // A replay takes its scene, seed and frame lengths from the recording, so it leaves before the
    // script is looked at.
    if (line.replay()) return replay(line);
    // The script is opened first, so a wrong name stops the run before anything is touched.
    std::ifstream file;
    std::istream* script = nullptr;
    if (line.script() && *line.script() == "-") script = &m_in;
    if (line.script() && *line.script() != "-") {
        file.open(*line.script());
        // A folder opens as a file does; only its first read fails.
        if (file) file.peek();
        // An empty script gets past this test: peeking at it marks only the end of the file, not a
        // failure.
        if (!file || file.bad()) {
            m_err << "convoy: --script: cannot read \"" << *line.script() << "\"\n";
            return kUsageError;
        }
        script = &file;
    }
    return run_world(line, script);
}

int Launcher::run_world(const CommandLine& line, std::istream* script) {
    engine::World world;
    if (line.log()) world.log().set_echo(&m_out);
    // Messages for the player reach the terminal once; a window also shows them for a while.
    world.set_notice_listener([this](const std::string& text) { m_err << "convoy: " << text << '\n'; });
    engine::Status s = install_engine(world);
    if (!s) {
        m_err << "convoy: " << s.message() << '\n';
        return kRunError;
    }
    s = open_store(line, world);
    if (!s) {
        m_err << "convoy: " << s.message() << '\n';
        return kRunError;
    }
    if (line.seed()) world.random().seed(*line.seed());
    // The world owns its store from here on, so failures leave through finish() instead of
    // returning the code directly.
    if (line.ads()) {
        s = engine::install_ads_sdk(world, *line.ads());
        if (!s) {
            m_err << "convoy: --ads: " << s.message() << '\n';
            return finish(world, kRunError);
        }
    }
    // A headless frame is played whole, however long --fps makes it.
    world.time().set_max_frame(std::max(engine::Time::kMaxFrame, 1.0 / line.fps()));
    // As the menu and the garage leave them for the gameplay scene.
    Progress progress(world.store());
    if (line.level()) progress.set_level(*line.level());
    if (line.truck()) progress.set_selected_truck(*line.truck());

    // Opened before the scene loads, so the window shows while it does; closed before the world goes.
    WindowFrontEnd window(world);
    if (!line.headless()) open_window(line, window);
    if (line.screenshot() && !window.is_open()) {
        m_err << "convoy: --screenshot needs a window\n";
        return finish(world, kRunError);
    }
    Recording recording;
    recording.seed = line.seed().value_or(1);
    recording.fps = line.fps();
    recording.scene = line.start_scene();
    // Taken after --level and --truck are written and before the scene loads, the same point at
    // which a replay fills its store, so both runs load the scene from equal progress.
    recording.keep_store(world.store());
    s = world.load_scene(line.start_scene());
    if (!s) {
        m_err << "convoy: " << s.message() << '\n';
        return finish(world, kRunError);
    }
    int code = 0;
    // The first mode that applies wins: script, autoplay, monkey, then free play.
    if (script) {
        ScenarioRunner runner(world, 1.0 / line.fps(), m_out, m_err);
        // Without a window the runner gets neither hook.
        if (window.is_open()) {
            runner.set_screenshot([&](const std::string& f) { return window.screenshot(f); });
            runner.set_tap([&](engine::GameObject& element) { return window.tap(element); });
        }
        code = runner.run(*script, *line.script());
    } else if (line.autoplay()) {
        code = autoplay(line, world, recording);
    } else if (line.monkey()) {
        code = monkey(line, world, recording);
    } else {
        if (line.record()) window.record_into(&recording);
        code = window.is_open() ? play_windowed(line, world, window) : play(line, world);
        // The window outlives this branch, so it lets go of the recording before the end state is
        // taken and saved.
        window.record_into(nullptr);
    }
    if (line.record()) code = save_recording(line, world, recording, code);
    // The screenshot comes first, while the window is still open, and the flush last.
    return finish(world, save_screenshot(line, window, code));
}

// Failing to open is not an error here: the run goes on headless, and callers find out by asking
// window.is_open().
void Launcher::open_window(const CommandLine& line, WindowFrontEnd& window) {
    engine::WindowOptions options;
    options.width = line.window_width();
    options.height = line.window_height();
    options.fullscreen = line.fullscreen();
    options.icon_size = kIconSize;
    options.icon_rgba = draw_window_icon(kIconSize);
    bool no_display = false;
    engine::Status s = window.open(options, no_display);
    if (s) return;
    if (no_display) {
        m_err << "convoy: no display; running headless\n";
        return;
    }
    m_err << "convoy: " << s.message() << "; running headless\n";
}

int Launcher::play_windowed(const CommandLine& line, engine::World& world, WindowFrontEnd& window) {
    // A window plays without a time limit unless --seconds was given, whereas headless play()
    // always stops at line.seconds() when there is no --frames.
    const std::optional<double> seconds = line.seconds_given() ? std::optional<double>(line.seconds()) : std::nullopt;
    window.play(line.frames(), seconds, kMaxWindowFrame);
    if (!world.failure().empty()) {
        m_err << "convoy: " << world.failure() << '\n';
        return kRunError;
    }
    return 0;
}

// A failed screenshot turns 0 into 1, but a run that already ended with 3 keeps its 3.
int Launcher::save_screenshot(const CommandLine& line, WindowFrontEnd& window, int code) {
    if (!line.screenshot() || !window.is_open()) return code;
    engine::Status s = window.screenshot(*line.screenshot());
    if (s) return code;
    m_err << "convoy: --screenshot: " << s.message() << '\n';
    return code == 0 ? kRunError : code;
}

engine::Status Launcher::open_store(const CommandLine& line, engine::World& world) {
    std::optional<std::string> data_dir = line.data_dir();
    // An explicit --data-dir wins even for autoplay and the monkey, which then play on the store
    // in that folder.
    if ((line.autoplay() || line.monkey()) && !data_dir) {
        const std::string who = line.autoplay() ? "autoplay" : "monkey";
        data_dir = temporary_data_dir();
        if (data_dir->empty()) return engine::Status::error("--" + who + ": cannot make a temporary folder for its store");
        m_out << who << ": playing on a temporary store in " << *data_dir << "; saved progress is left alone\n";
    }
    std::filesystem::path file;
    engine::Status s = store_file(data_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), file);
    if (!s) return s;
    auto store = std::make_unique<engine::Store>(file);
    // Playing on would lose this run's progress or the other game's, so the second one stops here.
    if (!store->refusal().empty()) {
        return engine::Status::error(store->refusal() +
                                     "; close that game first, or give this one another folder with --data-dir DIR");
    }
    // Copied before the move, after which the local pointer is null.
    const std::string notice = store->notice();
    world.set_store(std::move(store));
    if (!notice.empty()) world.tell_player(notice);
    return engine::Status::ok();
}

// Plays equal frames without waiting for real time, until quit, a failure or the limit.
int Launcher::play(const CommandLine& line, engine::World& world) {
    const double frame = 1.0 / line.fps();
    std::uint64_t ran = 0;
    // --frames, when given, counts instead of --seconds.
    const auto more = [&] {
        if (line.frames()) return ran < *line.frames();
        // At --fps 10 and --seconds 1, ten steps of 0.1 add up to just under 1; without the
        // tolerance an eleventh frame would run.
        return world.time().unscaled_time() + kTimeTolerance < line.seconds();
    };
    while (!world.quit_requested() && more()) {
        world.frame(frame);
        ++ran;
        if (!world.failure().empty()) {
            m_err << "convoy: " << world.failure() << '\n';
            return kRunError;
        }
    }
    m_out << "convoy: scene " << world.scene().build_index() << " (" << world.scene().name() << ") ran " << ran
          << " frames, " << engine::format_number(world.time().time()) << " s of game time, " << object_count(world)
          << " objects; progress kept in " << world.store().file().string() << '\n';
    return 0;
}

int Launcher::autoplay(const CommandLine& line, engine::World& world, Recording& recording) {
    // Each action is stamped with the frame count at which it was made, which is what replay()
    // compares against to perform it before the same frame.
    const ActionListener keep = [&](const ScreenAction& a) { recording.events.push_back({world.frame_count(), a}); };
    if (line.campaign()) {
        Campaign campaign(world, m_out);
        if (line.record()) campaign.set_listener(keep);
        const bool all = campaign.play(1.0 / line.fps(), line.autoplay_seconds());
        if (!world.failure().empty()) m_err << "convoy: " << world.failure() << '\n';
        // A world failure outranks the campaign's result, so even a finished campaign returns 1
        // after one.
        return !world.failure().empty() ? kRunError : all ? 0 : kNotCompleted;
    }
    Autopilot pilot(world, m_out);
    if (line.record()) pilot.set_listener(keep);
    const Autopilot::Outcome outcome = pilot.play(1.0 / line.fps(), line.autoplay_seconds());
    if (!world.failure().empty()) {
        m_err << "convoy: " << world.failure() << '\n';
        return kRunError;
    }
    return outcome == Autopilot::Outcome::Completed ? 0 : kNotCompleted;
}

int Launcher::monkey(const CommandLine& line, engine::World& world, Recording& recording) {
    Monkey monkey(world, line.seed().value_or(1), m_out);
    // The listener is set with or without --record; the events are written out only when --record
    // asks for it.
    monkey.set_listener([&](const ScreenAction& a) { recording.events.push_back({world.frame_count(), a}); });
    const engine::Status s = monkey.play(*line.monkey(), 1.0 / line.fps());
    if (!s) {
        m_err << "convoy: " << s.message() << '\n';
        return kBreach;
    }
    m_out << "monkey: " << *line.monkey() << " visits, no breach\n";
    return 0;
}

// The frame count and the state line close the recording: a replay runs up to that count and must
// then produce the same line. It has to run after the last frame and before anything else changes
// the world.
int Launcher::save_recording(const CommandLine& line, engine::World& world, Recording& recording, int code) {
    recording.end_frame = world.frame_count();
    recording.end_state = state_line(world);
    m_out << recording.end_state << '\n';
    const engine::Status s = recording.save(*line.record());
    if (s) return code;
    m_err << "convoy: --record: " << s.message() << '\n';
    return code == 0 ? kRunError : code;
}

// Repeats a recorded run without a window, on a new temporary store, and succeeds only if it ends
// on the recorded state line.
int Launcher::replay(const CommandLine& line) {
    Recording recording;
    engine::Status s = Recording::load(*line.replay(), recording);
    if (!s) {
        m_err << "convoy: --replay: " << s.message() << '\n';
        return kUsageError;
    }
    engine::World world;
    if (line.log()) world.log().set_echo(&m_out);
    world.set_notice_listener([this](const std::string& text) { m_err << "convoy: " << text << '\n'; });
    s = install_engine(world);
    std::filesystem::path file;
    // A failed install skips this block and keeps its own message for the shared report below.
    if (s) {
        const std::string dir = temporary_data_dir();
        s = dir.empty() ? engine::Status::error("--replay: cannot make a temporary folder for its store")
                        : store_file(dir, nullptr, nullptr, file);
    }
    if (!s) {
        m_err << "convoy: " << s.message() << '\n';
        return kRunError;
    }
    auto store = std::make_unique<engine::Store>(file);
    // Filled before the world gets it and before the scene loads, so the scene starts from the
    // recorded progress.
    recording.fill_store(*store);
    world.set_store(std::move(store));
    world.random().seed(recording.seed);
    world.time().set_max_frame(std::max(engine::Time::kMaxFrame, 1.0 / recording.fps));
    s = world.load_scene(recording.scene);
    if (!s) {
        m_err << "convoy: --replay: " << s.message() << '\n';
        return finish(world, kRunError);
    }
    // The fingers on the interface, held from one action to the next as the window's were.
    engine::PointerRouter pointers;
    std::size_t next = 0;
    // Performs everything due by the current frame count, in recorded order. With events at frames
    // 0, 5 and 5, the first runs at count 0 and the other two together at count 5. The index only
    // moves forward, so no event runs twice.
    const auto perform_due = [&] {
        for (; next < recording.events.size() && recording.events[next].frame <= world.frame_count(); ++next) {
            perform(world, recording.events[next].action, &pointers);
        }
    };
    // A quit caused by a replayed action ends the loop early, as it ended the original run.
    while (world.frame_count() < recording.end_frame && !world.quit_requested()) {
        perform_due();
        // Frame lengths are looked up by frame number, since a windowed run's frames need not be
        // equal; this must be read before the frame advances the count.
        world.frame(recording.frame_seconds(world.frame_count()));
        if (!world.failure().empty()) {
            m_err << "convoy: " << world.failure() << '\n';
            return finish(world, kRunError);
        }
    }
    // What the run did after its last frame (an autopilot lets go of the pedals at the end).
    perform_due();
    const std::string state = state_line(world);
    m_out << state << '\n';
    // The comparison is on the whole text, so any difference in the line counts as a different
    // ending.
    if (state == recording.end_state) return finish(world, 0);
    m_err << "convoy: --replay: the run ended on \"" << state << "\", the recording on \"" << recording.end_state << "\"\n";
    return finish(world, kReplayDiffers);
}

// Writes progress out and passes the run's code through; a failed save turns a 0 into 1, so a run
// whose progress was lost does not report success.
int Launcher::finish(engine::World& world, int code) {
    engine::Status s = world.store().flush();
    if (s) return code;
    m_err << "convoy: could not save progress: " << s.message() << '\n';
    return code == 0 ? kRunError : code;
}

}  // namespace app
