// A window session recorded under a virtual X server, with a player's input injected through the
// X server (keys, a tap on a button, a pedal held, the focus taken away), played again headless:
// the replay ends on the window's state line, and the same run without its input does not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine_setup.h"
#include "app/recording.h"
#include "app/screen_buttons.h"
#include "engine/core/game_object.h"
#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"
#include "game/level_link/scene_names.h"
#include "picture_tools.h"

namespace {

namespace fs = std::filesystem;
using namespace convoy_test;
using ::testing::HasSubstr;

constexpr double kWidth = 1280;
constexpr double kHeight = 720;

// Screen pixels (from the top-left) of an element's centre in a full-screen 1280x720 window.
struct Spot {
    int x = -1, y = -1;
};

Spot centre_of(engine::World& world, const std::string& path) {
    engine::GameObject* element = app::screen_object(world, path);
    const auto rect = element ? engine::pixel_rect(*element, {kWidth, kHeight}) : std::nullopt;
    if (!rect) return {};
    return {static_cast<int>(rect->x + rect->width / 2), static_cast<int>(kHeight - (rect->y + rect->height / 2))};
}

void play(engine::World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0 / 60);
}

// Where the controls panel's arrows button and the gas pedal stand once they show, from the real
// scene played headless up to them.
void find_spots(Spot& arrows, Spot& gas) {
    engine::World world;
    ASSERT_TRUE(app::install_engine(world));
    world.store().set_int("Level", 1);
    world.store().set_int("currentSelectedCar", 0);
    ASSERT_TRUE(world.load_scene(1));
    play(world, 3);
    ASSERT_TRUE(app::tap_screen_button(world, "IntroductionPanel/ContinueBtn"));
    play(world, 3);
    arrows = centre_of(world, "controlsPanel/ArrowsBtn");
    ASSERT_TRUE(app::tap_screen_button(world, "controlsPanel/ArrowsBtn"));
    play(world, 3);
    gas = centre_of(world, scene_names::kGasPedalPath);
    ASSERT_GE(arrows.x, 0);
    ASSERT_GE(gas.x, 0);
}

std::string last_state(const std::string& out) {
    const std::size_t at = out.rfind("state: frame=");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

class RecordWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!xvfb_installed()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the window";
        m_dir = fs::temp_directory_path() / ("convoy_record_window_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        if (!HasFailure() && !m_dir.empty()) fs::remove_all(m_dir);
    }

    // The replay's state line; code is the exit code it must give.
    std::string replay(const fs::path& file, int code) {
        const std::string command = "'" + std::string(CONVOY_BINARY) + "' --replay '" + file.string() + "' >'" +
                                    (m_dir / "replay.out").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == code) << read_file(m_dir / "replay.out");
        return last_state(read_file(m_dir / "replay.out"));
    }

    fs::path m_dir;
};

TEST_F(RecordWindow, ASessionWithInjectedInputReplaysHeadlessToTheSameState) {
    Spot arrows, gas;
    ASSERT_NO_FATAL_FAILURE(find_spots(arrows, gas));
    const auto at = [](Spot s) { return std::to_string(s.x) + " " + std::to_string(s.y); };
    // Once the first frame shows: Enter a few times (the briefing's Continue and the controls
    // panel's method, whenever a busy machine has them up), a tap on the arrows, E for the engine,
    // the gas pedal held by the mouse and then by the Up key, and the focus taken away. Game time
    // never runs ahead of the wall clock, so all of it lands within the run's 20 s.
    std::string hands = "'" + std::string(CONVOY_X_INPUT) + "' wait-window wait-drawn";
    for (int i = 0; i < 5; ++i) hands += " sleep 1500 key Return";
    hands += " move " + at(arrows) + " down sleep 100 up sleep 1000 key e sleep 1500 move " + at(gas) +
             " down sleep 2000 up key-down Up sleep 1500 key-up Up sleep 500 blur";
    const fs::path recording = m_dir / "window.rec";
    const std::string game = "'" + std::string(CONVOY_BINARY) + "' --data-dir '" + (m_dir / "data").string() +
                             "' --level 1 --truck 0 --seconds 20 --record '" + recording.string() + "'";
    // The game and the hands in one virtual display; the hands' failure is exit 9.
    std::ofstream(m_dir / "session.sh") << game << " >'" << (m_dir / "out").string() << "' 2>&1 &\ngame=$!\n"
                                        << hands << " >'" << (m_dir / "hands").string() << "' 2>&1\nhands=$?\n"
                                        << "wait $game\ngame=$?\n[ $hands = 0 ] || exit 9\nexit $game\n";
    const std::string command = xvfb_run() + "sh '" + (m_dir / "session.sh").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(m_dir / "out") << read_file(m_dir / "hands");

    const std::string state = last_state(read_file(m_dir / "out"));
    ASSERT_THAT(state, testing::MatchesRegex("state: frame=[0-9]+ hash=[0-9a-f]{16}")) << read_file(m_dir / "out");
    const std::string text = read_file(recording);
    for (const char* line : {"\ndt ", " pointer down ", " pointer up ", " key Return 1\n", " key Up 1\n", " focus-lost\n"}) {
        EXPECT_THAT(text, HasSubstr(line)) << "the recording keeps no \"" << line << "\"";
    }
    EXPECT_EQ(replay(recording, 0), state);

    // The same frames without the player's input end elsewhere (exit 5): the input played its part.
    app::Recording without;
    ASSERT_TRUE(app::Recording::load(recording, without));
    without.events.clear();
    ASSERT_TRUE(without.save(m_dir / "without.rec"));
    const std::string alone = replay(m_dir / "without.rec", 5);
    EXPECT_THAT(alone, testing::StartsWith(state.substr(0, state.find(" hash="))));
    EXPECT_NE(alone, state);
}

}  // namespace
