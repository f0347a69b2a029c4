// RunnerFixture: a world set up as the game sets it up, with the Countdown test component and
// small scene files of its own in a temporary folder, and scripts run on it from strings.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/engine_setup.h"
#include "app/scenario_runner.h"
#include "countdown.h"
#include "engine/core/world.h"

namespace convoy_test {

// Scene 1: a timer with its display and a panel it shows at zero; buttons and a slider wired to it.
inline constexpr const char* kGameplayScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "GamePlayPanel", "children": [
      {"name": "TimeText", "components": [{"type": "Text", "text": "3"}]},
      {"name": "AddBtn", "components": [{"type": "Button",
        "onClick": [{"target": "Timer", "component": "Countdown", "method": "add", "intArgument": 5}]}]},
      {"name": "LockedBtn", "components": [{"type": "Button", "interactable": false,
        "onClick": [{"target": "Timer", "component": "Countdown", "method": "add", "intArgument": 50}]}]},
      {"name": "Volume", "components": [{"type": "Slider",
        "onValueChanged": [{"target": "Timer", "component": "Countdown", "method": "scale", "dynamic": true}]}]}
    ]},
    {"name": "LevelCompletePanel", "active": false, "components": [{"type": "Image", "fillAmount": 0.25}],
     "children": [{"name": "NextBtn", "components": [{"type": "Button",
       "onClick": [{"target": "Timer", "component": "Countdown", "method": "add", "intArgument": 7}]}]}]}
  ]},
  {"name": "Timer", "components": [{"type": "Countdown", "display": "Canvas/GamePlayPanel/TimeText",
    "gauge": "Canvas/LevelCompletePanel", "panel": "Canvas/LevelCompletePanel", "trucks": ["Truck0", "Truck1"]},
    {"type": "Countdown", "label": "second"}]},
  {"name": "Truck0", "position": [1, 0, 2]},
  {"name": "Truck1", "position": [5, 0, 0]}
]})";

// Scene 0: one countdown whose start the tests look for.
inline constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Countdown", "label": "menu"}]}
]})";

// Scene 2: names a component class nobody registered.
inline constexpr const char* kBrokenScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Nonesuch"}]}
]})";

class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised names hold a slash
        m_dir = std::filesystem::temp_directory_path() / ("convoy_runner_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::create_directories(m_dir);
        engine::Status s = app::install_engine(world);
        ASSERT_TRUE(s) << s.message();
        world.types().add<Countdown>();
        // Absolute scene paths: the real assets folder stays in place for sound and animation.
        world.set_scene_files({write("menu.json", kMenuScene), write("gameplay.json", kGameplayScene),
                               write("broken.json", kBrokenScene)});
        s = world.load_scene(1);
        ASSERT_TRUE(s) << s.message();
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = m_dir / name;
        std::ofstream(file) << text;
        return file.string();
    }

    int run(const std::string& script, double fps = 60) {
        std::istringstream in(script);
        app::ScenarioRunner runner(world, 1.0 / fps, out, err);
        return runner.run(in, "test.convoy");
    }

    Countdown& timer() { return *world.find("Timer")->get_component<Countdown>(); }

    engine::World world;
    std::ostringstream out;
    std::ostringstream err;

private:
    std::filesystem::path m_dir;
};

}  // namespace convoy_test
