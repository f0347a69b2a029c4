// CommandLine: the flags of the convoy program, checked as they are read so a bad one is named
// before anything starts. Leans on engine::Status for the message and number_text for numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace app {

class CommandLine {
public:
    // Build index of the gameplay scene, where --level and --truck start.
    static constexpr int kGameplayScene = 1;
    // Build index of the flight scene, the last one.
    static constexpr int kFlightScene = 2;
    // Game seconds the autopilot plays at most: the panels, the 240 s clock and the outcome.
    static constexpr double kAutoplaySeconds = 300;
    // The most a run (a flag or a script line) may ask for, so a slip of the keyboard cannot start a
    // run that never ends: an hour of game time, a million frames (over four hours at 60 a second),
    // frames of 1 ms to 1 s.
    static constexpr double kMaxSeconds = 3600;
    static constexpr std::uint64_t kMaxFrames = 1'000'000;
    static constexpr double kMinFps = 1;
    static constexpr double kMaxFps = 1000;
    static constexpr int kMaxMonkeyVisits = 100'000;

    // Reads the arguments after the program name; the error names the flag at fault.
    engine::Status parse(const std::vector<std::string>& args);
    static std::string usage();

    bool help() const { return m_help; }
    bool version() const { return m_version; }
    // "convoy 1.0.0", what --version prints.
    static std::string version_line();
    // The monkey, the autopilot's recordings and a replay play headless: only a plain run keeps the
    // window's own input in a recording.
    bool headless() const { return m_headless || m_monkey || m_replay || (m_record && m_autoplay); }
    bool log() const { return m_log; }
    bool autoplay() const { return m_autoplay; }
    // --autoplay --campaign: the whole game from the menu.
    bool campaign() const { return m_campaign; }
    const std::optional<std::string>& data_dir() const { return m_data_dir; }
    const std::optional<std::string>& script() const { return m_script; }
    // --monkey N: N visits of the random player (Monkey), on a temporary store unless --data-dir.
    const std::optional<int>& monkey() const { return m_monkey; }
    // --record FILE: the run's screen actions kept in FILE (Recording); --replay FILE plays one again.
    const std::optional<std::string>& record() const { return m_record; }
    const std::optional<std::string>& replay() const { return m_replay; }
    const std::optional<int>& level() const { return m_level; }
    const std::optional<int>& truck() const { return m_truck; }
    const std::optional<std::uint64_t>& seed() const { return m_seed; }
    // The ad networks' test inventory for this run (--ads FILE) in place of assets/ads/inventory.json.
    const std::optional<std::string>& ads() const { return m_ads; }
    // The window: its size (--window WxH, default 1280x720), --fullscreen, a picture of the last
    // frame (--screenshot FILE) and a run of a set number of frames (--frames N).
    int window_width() const { return m_window_width; }
    int window_height() const { return m_window_height; }
    bool fullscreen() const { return m_fullscreen; }
    const std::optional<std::string>& screenshot() const { return m_screenshot; }
    const std::optional<std::uint64_t>& frames() const { return m_frames; }
    bool seconds_given() const { return m_seconds_given; }
    double fps() const { return m_fps; }
    double seconds() const { return m_seconds; }
    // The autopilot's limit: --seconds when given, else long enough for any level's clock.
    double autoplay_seconds() const { return m_seconds_given ? m_seconds : kAutoplaySeconds; }
    // --scene when given, else the gameplay scene with --level, --truck or --autoplay, else the menu.
    int start_scene() const;

private:
    engine::Status read_flag(const std::string& flag, const std::string* value, bool& used_value);
    engine::Status read_value_flag(const std::string& flag, const std::string& value);
    engine::Status read_window_size(const std::string& flag, const std::string& value);

    bool m_help = false;
    bool m_version = false;
    bool m_headless = false;
    bool m_log = false;
    bool m_autoplay = false;
    bool m_campaign = false;
    bool m_seconds_given = false;
    std::optional<std::string> m_data_dir;
    std::optional<std::string> m_script;
    std::optional<int> m_scene;
    std::optional<int> m_monkey;
    std::optional<std::string> m_record;
    std::optional<std::string> m_replay;
    std::optional<int> m_level;
    std::optional<int> m_truck;
    std::optional<std::uint64_t> m_seed;
    std::optional<std::string> m_screenshot;
    std::optional<std::string> m_ads;
    std::optional<std::uint64_t> m_frames;
    int m_window_width = 1280;
    int m_window_height = 720;
    bool m_fullscreen = false;
    double m_fps = 60;
    double m_seconds = 5;
};

}  // namespace app
