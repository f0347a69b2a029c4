// The autopilot on the real gameplay scene and physics: every level with every truck, hazards
// and herds included, played from the briefing to the completion through the on-screen
// controls, with a timeline whose events come in a player's order; and the autopilot as a script
// line, on the script's first line and over a paused level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/engine_setup.h"
#include "app/scenario_runner.h"
#include "engine/core/world.h"

namespace convoy_test {
namespace {

// Checkpoints per level, from the level brief.
constexpr int kCheckpoints[12] = {4, 5, 6, 6, 7, 6, 8, 8, 9, 9, 10, 11};

struct Case {
    int level;
    int truck;
};

struct Event {
    double time;
    std::string what;
};

std::vector<Event> parse(const std::string& timeline) {
    std::vector<Event> events;
    std::istringstream in(timeline);
    std::string prefix;
    Event e;
    while (in >> prefix >> e.time && std::getline(in >> std::ws, e.what)) {
        EXPECT_EQ(prefix, "autoplay:");
        events.push_back(e);
    }
    return events;
}

// The events without their figures ("completed score=..." -> "completed").
std::vector<std::string> names(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const Event& e : events) {
        const std::string first = e.what.substr(0, e.what.find(' '));
        const bool has_figures = first == "completed" || first == "failed";
        out.push_back(has_figures ? first : e.what);
    }
    return out;
}

class AutopilotPlays : public testing::TestWithParam<Case> {};

TEST_P(AutopilotPlays, TheLevelToItsCompletion) {
    const auto [level, truck] = GetParam();
    engine::World world;
    ASSERT_TRUE(app::install_engine(world));
    world.store().set_int("Level", level);
    world.store().set_int("currentSelectedCar", truck);
    ASSERT_TRUE(world.load_scene(1));

    std::ostringstream timeline;
    app::Autopilot pilot(world, timeline);
    EXPECT_EQ(pilot.play(1.0 / 60, 300), app::Autopilot::Outcome::Completed) << timeline.str();

    const std::vector<Event> events = parse(timeline.str());
    ASSERT_FALSE(events.empty());
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i].time, events[i - 1].time) << events[i].what;
    std::vector<std::string> expected = {"engine started", "reverse gear"};
    if (level == 1) expected.push_back("camera");
    expected.push_back("hooked up");
    if (level == 1) expected.push_back("information closed");
    expected.push_back("driving");
    for (int c = 1; c <= kCheckpoints[level - 1]; ++c) expected.push_back("checkpoint " + std::to_string(c));
    expected.insert(expected.end(), {"parked", "completed"});
    std::vector<std::string> got = names(events);
    EXPECT_EQ(got, expected) << timeline.str();
    EXPECT_EQ(events.front().time, 0.0);
    // The clock ran out on nobody: the bonus is five per second left, and the cash was paid.
    const std::string& last = events.back().what;
    const int total = std::stoi(last.substr(last.find("total=") + 6));
    EXPECT_EQ(world.store().get_int("Cash"), total);
    // Five per second left, for the level designer's time budget.
    RecordProperty("seconds_left", std::stoi(last.substr(last.find("bonus=") + 6)) / 5);
    EXPECT_EQ(world.store().get_int("level" + std::to_string(level - 1)), 1);
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (int level = 1; level <= 12; ++level) {
        for (int truck = 0; truck <= 3; ++truck) out.push_back({level, truck});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotPlays, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return "Level" + std::to_string(info.param.level) + "Truck" + std::to_string(info.param.truck);
                         });

// The autopilot as a script line on the real gameplay scene, taking over wherever the script left
// the level.
class AutoplayLine : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app::install_engine(world));
        world.store().set_int("Level", 1);
        world.store().set_int("currentSelectedCar", 0);
        ASSERT_TRUE(world.load_scene(1));
    }

    int run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return app::ScenarioRunner(world, 1.0 / 60, out, err).run(in, "level.convoy");
    }

    engine::World world;
    std::ostringstream out;
    std::ostringstream err;
};

// Before any frame the scene's start has not yet shown the level: the line runs that frame first.
TEST_F(AutoplayLine, AsTheFirstLinePlaysTheLevelThroughToItsCompletion) {
    ASSERT_EQ(run("autoplay\n"), 0) << err.str();
    EXPECT_THAT(out.str(), testing::HasSubstr("autoplay: 0.00 engine started\n"));
    EXPECT_THAT(out.str(), testing::HasSubstr(" completed score=300 "));
}

// Paused, the level runs at a ten-thousandth of its speed; the pilot taps Resume as a player would.
TEST_F(AutoplayLine, ResumesAPausedLevelWithItsButtonAndPlaysOn) {
    ASSERT_EQ(run("click Canvas/IntroductionPanel/ContinueBtn\nseconds 3\nclick Canvas/controlsPanel/ArrowsBtn\n"
                  "seconds 3\nclick Canvas/GamePlayPanel/PauseBtn\nframes 1\ntime\n"),
              0)
        << err.str();
    ASSERT_THAT(out.str(), testing::HasSubstr(" scale=0.0001 "));
    ASSERT_EQ(run("autoplay 0.01\ntime\n"), 0) << err.str();
    ASSERT_THAT(out.str(), testing::StartsWith("autoplay: 0.00 resumed\n"));
    EXPECT_THAT(out.str(), testing::HasSubstr(" scale=1 "));
    ASSERT_EQ(run("autoplay\n"), 0) << err.str();
    EXPECT_THAT(out.str(), testing::HasSubstr(" completed score=300 "));
}

// Without its Resume button the pilot cannot go on, and says so instead of crawling through
// the limit at the pause's speed.
TEST_F(AutoplayLine, StopsWithALineWhenThePauseCannotBeResumed) {
    ASSERT_EQ(run("click Canvas/IntroductionPanel/ContinueBtn\nseconds 3\nclick Canvas/controlsPanel/ArrowsBtn\n"
                  "seconds 3\nclick Canvas/GamePlayPanel/PauseBtn\nframes 1\n"
                  "set Canvas/PausePanel/ResumeBtn Button interactable false\nautoplay 0.01\ntime\n"),
              0)
        << err.str();
    EXPECT_THAT(out.str(), testing::HasSubstr(
                               "autoplay: 0.00 stopped: the level is paused and its Resume button does not answer\n"));
    EXPECT_THAT(out.str(), testing::HasSubstr(" scale=0.0001 "));
}

}  // namespace
}  // namespace convoy_test
