// The aircraft's route over a level and the spinning parts.
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/airplane_script.h"
#include "game/level_objects/tyre_rotation.h"
#include "sandbox.h"

namespace convoy_test {
namespace {

using namespace scene_names;

using engine::GameObject;
using engine::Vec3;

// This and the route below repeat the positions written in the scene text and must be changed
// together with them.
const Vec3 kStartSpot{0, 150, 0};
const Vec3 kRoute[] = {{100, 150, 0}, {100, 150, 100}, {0, 150, 100}};

// The scene sets a route index and count that the placement must put back to 0.
std::string sky_scene(bool with_route) {
    std::string points;
    if (with_route) {
        // The fragment ends in a comma so that the object list is valid JSON both with the points
        // and with the empty string.
        points = R"({"name": "P0", "tag": "airPlanePoints", "position": [100, 150, 0]},
                    {"name": "P1", "tag": "airPlanePoints", "position": [100, 150, 100]},
                    {"name": "P2", "tag": "airPlanePoints", "position": [0, 150, 100]},)";
    }
    return R"({"objects": [
        {"name": "Game_Manager", "components": [{"type": "GameManager", "levelNameObj": "Level1"}]},
        {"name": "Level1", "tag": "levelObj", "children": [{"name": "AirPlanePosition", "position": [0, 150, 0]}]},
        )" + points + R"(
        {"name": "AirPlane", "position": [500, 500, 500],
         "components": [{"type": "AirplaneScript", "enabled": false, "speed": 50, "index": 2, "i": 7},
                        {"type": "AudioSource", "enabled": false, "clip": "aircraft_engine", "loop": true}]}
    ]})";
}

// The level number is stored before the first frame, and the aircraft and its sound start
// disabled, so that enabling them is what triggers the placement. One frame of flight has already
// passed when a test begins.
struct Sky : Sandbox {
    Sky(int level, bool with_route = true) {
        engine::Status s = load(sky_scene(with_route));
        EXPECT_TRUE(s) << s.message();
        world.store().set_int("Level", level);
        frames(1);
        // As the level set-up does, once the level controller has found the level.
        plane().set_enabled(true);
        sound().set_enabled(true);
        frames(1);
    }
    AirplaneScript& plane() { return *at(kAirPlane).get_component<AirplaneScript>(); }
    engine::AudioSource& sound() { return *at(kAirPlane).get_component<engine::AudioSource>(); }
    Vec3 position() { return at(kAirPlane).transform().position(); }
};

// Distance flown in one frame at the scene's speed of 50, about 0.83; used as slack where a check
// may fall one frame late.
constexpr double kFrameFlight = 50 * Sandbox::kFrame;

TEST(Aircraft, PlacedOverTheLevelWithTheTaggedRouteWhenFirstEnabled) {
    Sky s(2);
    EXPECT_LE(Vec3::distance(s.position(), kStartSpot), kFrameFlight + 1e-9);
    EXPECT_EQ(s.plane().index, 0);
    EXPECT_EQ(s.plane().i, 0);
    auto tagged = s.world.find_all_with_tag(kAirPlanePointsTag);
    ASSERT_EQ(s.plane().points.size(), tagged.size());
    // The route must hold the tagged objects themselves, in the order the search returns them.
    for (std::size_t n = 0; n < tagged.size(); ++n) EXPECT_EQ(s.plane().points[n].get(), tagged[n]);
}

TEST(Aircraft, InLevelOneItFliesOneLapThenStopsSilentFacingTheFirstPoint) {
    Sky s(1);
    int frames = 0;
    // Gives up after 20 s, over three times the expected lap.
    while (s.plane().enabled() && frames < 60 * 20) {
        s.frames(1);
        ++frames;
    }
    ASSERT_FALSE(s.plane().enabled()) << "the lap never ended";
    EXPECT_FALSE(s.sound().enabled());
    // i counts the points reached, while index has wrapped from 2 back to 0.
    EXPECT_EQ(s.plane().i, 3);
    EXPECT_EQ(s.plane().index, 0);
    // The start spot and the three points are joined by three legs of 100, so 300 units at 50 take
    // 6 s.
    EXPECT_NEAR(frames * Sandbox::kFrame, 300.0 / 50, 0.1);
    const Vec3 stop = s.position();
    // The aircraft may count as arrived up to 1 unit before the point, plus the flight of one
    // frame.
    EXPECT_LT(Vec3::distance(stop, kRoute[2]), 1 + kFrameFlight + 1e-9);
    const Vec3 heading = s.at(kAirPlane).transform().forward();
    const Vec3 to_first = (kRoute[0] - stop).normalized();
    // A cosine above 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(heading.dot(to_first), 0.999);

    s.frames(120);
    EXPECT_LT(Vec3::distance(s.position(), stop), 1e-9);
}

TEST(Aircraft, OnOtherLevelsItKeepsLooping) {
    Sky s(2);
    s.run_to(20);
    EXPECT_TRUE(s.plane().enabled());
    EXPECT_TRUE(s.sound().enabled());
    // The first three points take 300 units and each further round 100 + 100 + 141.4 = 341.4, so
    // the ninth is reached after about 983 units, or 19.7 s. The count is never put back, while
    // index stays between 0 and 2.
    EXPECT_GE(s.plane().i, 9);
    EXPECT_GE(s.plane().index, 0);
    EXPECT_LT(s.plane().index, 3);
}

// Level 1 is used because a lap ends the flight there: with no points, nothing may count as a
// finished lap, so the aircraft stays enabled.
TEST(Aircraft, WithoutARouteItWaitsOverTheLevel) {
    Sky s(1, false);
    s.frames(60);
    EXPECT_LT(Vec3::distance(s.position(), kStartSpot), 1e-9);
    EXPECT_TRUE(s.plane().enabled());
}

TEST(TyreRotation, TurnsSevenDegreesAboutItsOwnSidewaysAxisEachPhysicsStep) {
    Sandbox s;
    engine::Status loaded = s.load(R"({"objects": [{"name": "Wheel", "rotation": [0, 90, 0],
                                                  "components": [{"type": "TyreRotation"}]}]})");
    ASSERT_TRUE(loaded) << loaded.message();
    const engine::Quat start = s.at("Wheel").transform().rotation();
    const double steps_before = s.world.time().fixed_time() / engine::Time::kFixedStep;
    s.frames(60);  // frames of 1/60 s: fewer frames than physics steps would give
    // Rounded because dividing the accumulated time by the step may miss a whole number slightly.
    const double steps = std::round(s.world.time().fixed_time() / engine::Time::kFixedStep - steps_before);
    // Makes sure frames and steps differ: 50 steps turn the wheel 350 degrees, whereas a turn per
    // frame would make 60 * 7 = 420.
    ASSERT_EQ(steps, 50);
    // Multiplying on the right applies the turn about the wheel's own axis; the scene's 90 degree
    // yaw makes that differ from the world's X axis.
    const engine::Quat expected = start * engine::Quat::angle_axis(7 * steps, Vec3::right());
    EXPECT_LT(engine::Quat::angle(s.at("Wheel").transform().rotation(), expected), 1e-4);
}

}  // namespace
}  // namespace convoy_test
