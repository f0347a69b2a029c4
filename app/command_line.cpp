/*
 * Turns the program's arguments into the CommandLine's members, or into one error that names the
 * flag at fault. The parse loop hands each argument to read_flag, which sets switches itself and
 * passes flags with a value on to read_value_flag, where each value is checked against its range
 * before the run can use it. Rules about flags that exclude or need each other are tested after
 * the loop, so the order of flags on the command line does not matter. The first error ends the
 * parse and leaves the members read so far in place, so they are meaningful only after an ok
 * status.
 */
#include "app/command_line.h"

#include <array>
#include <string_view>

#include "app/number_text.h"
#include "engine/core/field_type.h"

namespace app {
namespace {

// The usage text spells these ranges out as "1 to 12" and "0 to 3" in plain words, so a change
// here has to be repeated there.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 12;
constexpr int kFirstTruck = 0;
constexpr int kLastTruck = 3;

// Flags that take a value; the others are switches.
constexpr std::array<std::string_view, 15> kValueFlags = {"--data-dir", "--scene",  "--level",      "--truck",
                                                          "--script",   "--fps",    "--seed",       "--seconds",
                                                          "--window",   "--frames", "--screenshot", "--ads",
                                                          "--monkey",   "--record", "--replay"};
// Window sizes a desktop can show; smaller or larger requests are typing errors.
constexpr int kMinWindow = 160;
constexpr int kMaxWindow = 16384;

// Only an exact match counts: "--level=3" is not in the table, so read_flag reports it as an
// unknown flag instead of splitting it.
bool takes_value(std::string_view flag) {
    for (std::string_view f : kValueFlags) {
        if (f == flag) return true;
    }
    return false;
}

// For "--level 13" this gives: --level: expected a whole number from 1 to 12, got "13". The quotes
// keep an empty value visible.
engine::Status bad_value(const std::string& flag, std::string_view expected, const std::string& value) {
    return engine::Status::error(flag + ": expected " + std::string(expected) + ", got \"" + value + "\"");
}

// "1 to 1000", as the help and the messages write a range.
std::string range(double lo, double hi) { return engine::format_number(lo) + " to " + engine::format_number(hi); }

// Both ends of the range are allowed. On failure out keeps what it had, so an optional that was
// empty still reads as "flag not given".
engine::Status int_in_range(const std::string& flag, const std::string& value, int lo, int hi,
                            std::optional<int>& out) {
    const std::optional<int> n = parse_int(value);
    if (!n || *n < lo || *n > hi) {
        return bad_value(flag, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), value);
    }
    out = *n;
    return engine::Status::ok();
}

}  // namespace

// A flag given twice is not an error; the later value replaces the earlier one. --help does not
// cut the parse short either, so a bad flag after it is still reported.
engine::Status CommandLine::parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // A flag where a value should be means the value was left out ("--data-dir --log").
        const bool has_next = i + 1 < args.size() && !args[i + 1].starts_with("--");
        // read_flag says whether it took the next argument, since only it knows switches from
        // value flags. In "--log foo" the word foo is offered but not taken, so the next turn
        // reads it as a flag and rejects it; in "--level 3" it is taken and the index moves past
        // it.
        bool used_value = false;
        engine::Status s = read_flag(flag, has_next ? &args[i + 1] : nullptr, used_value);
        if (!s) return s;
        if (used_value) ++i;
    }
    // The autopilot plays the level itself; a script would fight it for the controls.
    if (m_autoplay && m_script) return engine::Status::error("--autoplay and --script do not go together");
    // The monkey is the only player of its run.
    if (m_monkey && (m_autoplay || m_script)) return engine::Status::error("--monkey goes with neither --autoplay nor --script");
    // A recording keeps screen actions, which the monkey, the autopilot and a plain run make; a
    // script's are not kept.
    if (m_record && (m_script || m_ads)) {
        return engine::Status::error("--record goes with --monkey, --autoplay or a plain run, not --script or --ads");
    }
    // The optionals are tested for being present, not for their value, so --seed 0 or --frames 0
    // counts as given and is refused too. --seconds has a default and no optional, which is why
    // its own given mark is tested here.
    if (m_replay && (m_record || m_monkey || m_autoplay || m_script || m_scene || m_level || m_truck || m_seed ||
                     m_data_dir || m_frames || m_seconds_given)) {
        return engine::Status::error("--replay FILE plays the recording alone: its seed, scene, store and actions come from the file");
    }
    // --campaign is not a mode by itself: without --autoplay it is refused. Standing before the
    // scene check below, this gives "--autoplay --campaign --scene 0" the message about the
    // campaign.
    if (m_campaign && (!m_autoplay || m_level || m_truck || m_scene)) {
        return engine::Status::error("--campaign goes with --autoplay alone: it starts on the menu and picks levels and trucks");
    }
    if (m_autoplay && m_scene && *m_scene != kGameplayScene) {
        return engine::Status::error("--autoplay plays a level: it needs scene 1, not --scene " + std::to_string(*m_scene));
    }
    return engine::Status::ok();
}

// value is null when no usable argument follows. used_value is set only on the path that consumes
// it, so a switch leaves the next argument for parse to read on its own.
engine::Status CommandLine::read_flag(const std::string& flag, const std::string* value, bool& used_value) {
    if (flag == "--help" || flag == "-h") {
        m_help = true;
        return engine::Status::ok();
    }
    if (flag == "--version") {
        m_version = true;
        return engine::Status::ok();
    }
    if (flag == "--headless") {
        m_headless = true;
        return engine::Status::ok();
    }
    if (flag == "--log") {
        m_log = true;
        return engine::Status::ok();
    }
    if (flag == "--autoplay") {
        m_autoplay = true;
        return engine::Status::ok();
    }
    if (flag == "--campaign") {
        m_campaign = true;
        return engine::Status::ok();
    }
    if (flag == "--fullscreen") {
        m_fullscreen = true;
        return engine::Status::ok();
    }
    // Every switch has returned by now, so what is left is a value flag or a mistake. "-x" is
    // called an unknown flag, while a bare word or a lone "-" is an unexpected argument; "-" has a
    // meaning only as the value of --script.
    if (!takes_value(flag)) {
        if (flag.starts_with("-") && flag != "-") return engine::Status::error("unknown flag \"" + flag + "\"");
        return engine::Status::error("unexpected argument \"" + flag + "\"");
    }
    if (!value) return engine::Status::error(flag + ": missing value");
    used_value = true;
    return read_value_flag(flag, *value);
}

// Expects a flag from kValueFlags and tests them one after another, with --seconds as the
// remainder at the end. A new entry in that table needs its own branch above that point, or its
// value would be read as seconds.
engine::Status CommandLine::read_value_flag(const std::string& flag, const std::string& value) {
    if (flag == "--data-dir" || flag == "--script") {
        if (value.empty()) return bad_value(flag, flag == "--script" ? "a file or -" : "a folder", value);
        (flag == "--data-dir" ? m_data_dir : m_script) = value;
        return engine::Status::ok();
    }
    if (flag == "--record" || flag == "--replay") {
        if (value.empty()) return bad_value(flag, "a file", value);
        (flag == "--record" ? m_record : m_replay) = value;
        return engine::Status::ok();
    }
    if (flag == "--screenshot" || flag == "--ads") {
        if (value.empty()) return bad_value(flag, "a file", value);
        (flag == "--ads" ? m_ads : m_screenshot) = value;
        return engine::Status::ok();
    }
    if (flag == "--window") return read_window_size(flag, value);
    // Zero is accepted as a frame count, and only the upper limit needs a test because the number
    // is read as unsigned.
    if (flag == "--frames") {
        m_frames = parse_unsigned(value);
        if (m_frames && *m_frames <= kMaxFrames) return engine::Status::ok();
        return bad_value(flag, "a whole number from 0 to " + std::to_string(kMaxFrames), value);
    }
    // The upper limit is the build index of the last scene, so kFlightScene has to move when a
    // scene is added after it.
    if (flag == "--scene") return int_in_range(flag, value, 0, kFlightScene, m_scene);
    if (flag == "--monkey") return int_in_range(flag, value, 1, kMaxMonkeyVisits, m_monkey);
    if (flag == "--level") return int_in_range(flag, value, kFirstLevel, kLastLevel, m_level);
    if (flag == "--truck") return int_in_range(flag, value, kFirstTruck, kLastTruck, m_truck);
    // Any number parse_unsigned can read is a valid seed, so there is no range test, only the
    // check that it was a number.
    if (flag == "--seed") {
        m_seed = parse_unsigned(value);
        return m_seed ? engine::Status::ok() : bad_value(flag, "a whole number of 0 or more", value);
    }
    // Only --fps and --seconds get this far, and both accept fractions, so the value is parsed
    // once for the two of them.
    const std::optional<double> n = parse_number(value);
    if (flag == "--fps") {
        if (!n || *n < kMinFps || *n > kMaxFps) return bad_value(flag, "a number from " + range(kMinFps, kMaxFps), value);
        m_fps = *n;
        return engine::Status::ok();
    }
    // --seconds
    if (!n || *n < 0 || *n > kMaxSeconds) return bad_value(flag, "a number from " + range(0, kMaxSeconds), value);
    m_seconds = *n;
    // m_seconds starts at 5, so the number alone cannot tell "--seconds 5" from no flag.
    // autoplay_seconds needs the difference: 5 when it was given, 300 when it was not.
    m_seconds_given = true;
    return engine::Status::ok();
}

// "1280x720" splits at index 4 into "1280" and "720". Without an x both halves stay empty and fail
// the same test as a side out of range, so one message covers every mistake. The members are set
// only once both sides fit, never one alone.
engine::Status CommandLine::read_window_size(const std::string& flag, const std::string& value) {
    const std::size_t x = value.find('x');
    const std::optional<int> w = x == std::string::npos ? std::nullopt : parse_int(value.substr(0, x));
    const std::optional<int> h = x == std::string::npos ? std::nullopt : parse_int(value.substr(x + 1));
    const auto fits = [](const std::optional<int>& n) { return n && *n >= kMinWindow && *n <= kMaxWindow; };
    if (!fits(w) || !fits(h)) {
        return bad_value(flag, "WIDTHxHEIGHT, each from " + std::to_string(kMinWindow) + " to " + std::to_string(kMaxWindow),
                         value);
    }
    m_window_width = *w;
    m_window_height = *h;
    return engine::Status::ok();
}

// An explicit --scene wins, even over --level: "--scene 0 --level 3" starts on the menu. Otherwise
// --level, --truck or --autoplay lead to scene 1, except that a campaign, which also has
// --autoplay set, must start on the menu.
int CommandLine::start_scene() const {
    if (m_scene) return *m_scene;
    return (m_level || m_truck || m_autoplay) && !m_campaign ? kGameplayScene : 0;
}

// The limits and defaults here are written out by hand, not built from the constants, so a changed
// range, default or flag has to be edited here as well.
std::string CommandLine::usage() {
    return "usage: convoy [--headless] [--data-dir DIR] [--scene N] [--level L --truck T] [--script FILE|-]\n"
           "              [--autoplay [--campaign]] [--fps HZ] [--seed N] [--seconds S] [--log] [--help] [--version]\n"
           "              [--window WxH] [--fullscreen] [--frames N] [--screenshot FILE] [--ads FILE]\n"
           "              [--monkey N] [--record FILE] [--replay FILE]\n"
           "  --headless      run without a window (also the fallback when there is no display)\n"
           "  --window WxH    the window's size (default 1280x720, landscape)\n"
           "  --fullscreen    fill the screen\n"
           "  --frames N      play N frames (0 to 1000000), then stop\n"
           "  --screenshot F  when the run ends, save its last frame as the PNG file F (needs a window)\n"
           "  --data-dir DIR  keep progress in DIR/prefs.json\n"
           "                  (default $XDG_DATA_HOME/convoy, else $HOME/.local/share/convoy)\n"
           "  --scene N       start on scene N: 0 the menu (default), 1 the gameplay scene, 2 the flight scene\n"
           "  --level L       play level L (1 to 12), as chosen in the menu; starts on scene 1\n"
           "  --truck T       drive truck T (0 to 3), as chosen in the garage; starts on scene 1\n"
           "  --script FILE   run the scenario script FILE (- for standard input) instead of playing\n"
           "  --autoplay      let the autopilot play the level through the on-screen controls and print\n"
           "                  its timeline; without --data-dir on a temporary store, so saved progress\n"
           "                  is left alone; exit 0 when the level is completed, 3 when it is not\n"
           "  --campaign      with --autoplay: play the whole game from the menu, buying trucks, until all\n"
           "                  twelve levels are completed (exit 0), else exit 3\n"
           "  --monkey N      a random player plays N visits (1 to 100000) through the on-screen controls,\n"
           "                  checking the saved progress after each; exit 4 at the first breach; without\n"
           "                  --data-dir on a temporary store; --seed N picks its choices\n"
           "  --record FILE   keep the run in FILE: its seed, scene, store and every screen action by frame,\n"
           "                  in a window also its events and the length of each frame; the run ends\n"
           "                  with \"state: frame=F hash=H\"\n"
           "  --replay FILE   play a recording again headless on a temporary store and print its last state\n"
           "                  line; exit 5 when it ends elsewhere than the recording did\n"
           "  --fps HZ        frames per second of game time, 1 to 1000 (default 60)\n"
           "  --seed N        seed of the random source (default 1)\n"
           "  --seconds S     without a script, play S seconds (0 to 3600) and stop (headless default 5;\n"
           "                  autoplay 300; a window plays until it is closed)\n"
           "  --ads FILE      serve the ad networks from the test inventory FILE\n"
           "                  (default assets/ads/inventory.json)\n"
           "  --log           echo every debug-log line as \"log: TEXT\"\n"
           "  --help          show this help\n"
           "  --version       show the version\n";
}

// CONVOY_VERSION is a macro this code expects to be defined for it. The line ends with its own
// newline, so it can be printed as it is.
std::string CommandLine::version_line() { return std::string("convoy ") + CONVOY_VERSION + "\n"; }

}  // namespace app
