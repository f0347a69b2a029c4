// Each way to lose a level, reached on the real gameplay scene by driving into the hazard on
// purpose through the scenario runner's "drive": the rig is hooked up, taken along its road by
// the autopilot's driver to near the hazard, then steered into it, and the failure's timing is
// read off the game clock.
#include <cmath>
#include <sstream>
#include <string>

#include "app/route_driver.h"
#include "app/scenario_runner.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/vehicle/pedal_input.h"
#include "game/level_objects/mines_script.h"
#include "game/level_objects/zebra_controller_script.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kPi = 3.14159265358979323846;
constexpr double kArming = 1.5;  // mine_arming's length

class HazardRun : public LevelVisit {
public:
    HazardRun(int level, int truck) : LevelVisit(level, truck), m_runner(world, kFrame, m_out, m_err) {}

    // The engine, a straight reverse onto the coupling, and the rig that the hook-up swaps in.
    bool hook_up() {
        if (!press_engine_start() || !stand_in_markers()) return false;
        GameObject* truck = gm().playerCar.get();
        frames_until([&] { return gm().playerCar.get() != truck; }, 8 * 60);
        seconds(3);
        return gm().playerCar.get() != truck && gm().isGame;
    }
    GameObject& rig() { return *gm().playerCar; }
    GameObject& level() { return *gm().levelNameObj; }

    // Along the road with the autopilot's driver until near(driver, rig position) holds.
    template <class Near>
    bool drive_road_until(Near near, double limit = 200) {
        std::vector<Vec3> route;
        for (const auto& p : level().find_child("Route")->children()) route.push_back(p->transform().position());
        auto pedal = [this](const char* n) { return control(n)->get_component<engine::PedalInput>(); };
        app::RouteDriver driver(rig(), std::move(route), {pedal("Gas"), pedal("Brake"), pedal("SteerLeft"), pedal("SteerRight"), {}});
        const int done = frames_until([&] {
            driver.step();
            return near(driver, rig().transform().position());
        }, static_cast<int>(limit * 60));
        driver.release();
        return done > 0;
    }

    // Steers at target through the runner's drive, a few times a second, until stop() holds.
    template <class Stop>
    bool drive_at(const Vec3& target, double throttle, Stop stop, double limit = 30) {
        for (int i = 0; i < limit * 10; ++i) {
            const Vec3 at = rig().transform().position();
            const Vec3 f = rig().transform().forward();
            const Vec3 d = target - at;
            const double angle = std::atan2(d.x * f.z - d.z * f.x, d.x * f.x + d.z * f.z);
            // Gently, so the cargo stays on its deck.
            const double steer = std::clamp(angle * 1.5, -0.6, 0.6);
            if (!script("drive " + std::to_string(throttle) + " 0 " + std::to_string(steer))) return false;
            if (frames_until(stop, 6) > 0) return true;
        }
        return false;
    }
    bool script(const std::string& lines) {
        std::istringstream in(lines);
        const int rc = m_runner.run(in, "hazard");
        EXPECT_EQ(rc, 0) << m_err.str();
        return rc == 0;
    }
    // Game time from now until the failure panel is up, or -1.
    double until_failure(double limit) {
        const double t0 = world.time().time();
        const int n = frames_until([&] { return gm().levelFailedPanel->active_self(); }, static_cast<int>(limit * 60));
        return n > 0 ? world.time().time() - t0 : -1;
    }

private:
    std::ostringstream m_out, m_err;
    app::ScenarioRunner m_runner;
};

template <class T>
T* nearest(HazardRun& run, const Vec3& from) {
    T* best = nullptr;
    double best_d = 1e9;
    for (T* c : run.world.find_objects_of_type<T>()) {
        const double d = Vec3::distance(c->transform().position(), from);
        if (d < best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

// Level 3's first mine strip: the blast follows the arming clip in slow motion, and the failure
// panel two seconds of game time (four real ones) after it.
TEST(HazardDrive, MineFailsWithReasonTwoAfterTheArmingClipAndTwoSecondsAtHalfSpeed) {
    HazardRun run(3, 0);
    ASSERT_TRUE(run.status().ok()) << run.status().message();
    ASSERT_TRUE(run.hook_up());
    MinesScript* first = run.world.find_objects_of_type<MinesScript>().front();
    const Vec3 strip = first->transform().position();
    ASSERT_TRUE(run.drive_road_until([&](const app::RouteDriver&, const Vec3& p) { return Vec3::distance(p, strip) < 45; }));
    MinesScript* mine = nearest<MinesScript>(run, run.rig().transform().position());
    const Vec3 target = mine->transform().position();
    ASSERT_TRUE(run.drive_at(target, 0.4, [&] { return !run.gm().isGame; }));
    const double real0 = run.world.time().unscaled_time();
    EXPECT_EQ(run.world.time().time_scale(), 0.5);
    EXPECT_FALSE(run.gm().levelFailedPanel->active_self());
    run.script("drive 0 1 0");
    const double waited = run.until_failure(10);
    EXPECT_NEAR(waited, kArming + 2, 0.05);
    EXPECT_NEAR(run.world.time().unscaled_time() - real0, 2 * (kArming + 2), 0.1);
    EXPECT_TRUE(run.failed_with(2));
    // A second mine after the failure does nothing more.
    MinesScript* other = nullptr;
    for (MinesScript* m : run.world.find_objects_of_type<MinesScript>()) {
        if (m != mine && Vec3::distance(m->transform().position(), target) < 12) other = m;
    }
    ASSERT_NE(other, nullptr);
    run.script("drive 0.5 0 0");
    run.drive_at(other->transform().position(), 0.5, [] { return false; }, 4);
    EXPECT_FALSE(other->game_object().get_component<engine::AudioSource>()->is_playing());
    EXPECT_TRUE(run.failed_with(2));
    EXPECT_FALSE(run.failed_with(1));
}

// The centre of the circle through three points, in the ground plane.
Vec3 circle_centre(const Vec3& a, const Vec3& b, const Vec3& c) {
    const double d = 2 * (a.x * (b.z - c.z) + b.x * (c.z - a.z) + c.x * (a.z - b.z));
    const double a2 = a.x * a.x + a.z * a.z, b2 = b.x * b.x + b.z * b.z, c2 = c.x * c.x + c.z * c.z;
    return {(a2 * (b.z - c.z) + b2 * (c.z - a.z) + c2 * (a.z - b.z)) / d, a.y,
            (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}

// Level 9's first hairpin, driven hugging its inside with the cab still on the road: the trailer
// cuts further in, its cargo meets the rock ledge over the verge, and the level fails as cargo
// struck one second later, once.
TEST(HazardDrive, CargoDraggedIntoAHairpinLedgeFailsWithReasonOneOneSecondLater) {
    HazardRun run(9, 0);
    ASSERT_TRUE(run.status().ok()) << run.status().message();
    ASSERT_TRUE(run.hook_up());
    std::vector<Vec3> route;
    for (const auto& p : run.level().find_child("Route")->children()) route.push_back(p->transform().position());
    // Route points 10 to 18 (100-180 m along) lie on the hairpin.
    ASSERT_GT(route.size(), 18u);
    const Vec3 centre = circle_centre(route[10], route[14], route[17]);
    const double radius = Vec3::distance(route[14], centre);
    ASSERT_NEAR(radius, 25, 0.5);
    ASSERT_TRUE(run.drive_road_until([&](const app::RouteDriver&, const Vec3& p) { return Vec3::distance(p, route[9]) < 4; }));
    // 3 m inside the centre line: the cab's inner side stays on the road, clear of the ledge.
    bool struck = false;
    for (int i = 10; i <= 18 && !struck; ++i) {
        const Vec3 target = centre + (route[i] - centre) * ((radius - 3) / radius);
        run.drive_at(target, 0.4, [&] {
            struck = !run.gm().isGame;
            return struck || Vec3::distance(run.rig().transform().position(), target) < 5;
        });
    }
    ASSERT_TRUE(struck);
    // Struck on the deck, not dropped on the ground: the cargo rides at deck height, and the
    // innermost piece's side (0.95 m from its centre) reaches the ledge's face, 5.55 m inside
    // the centre line.
    double deepest = 1e9;
    for (GameObject* cargo : run.world.find_all_with_tag("Assests")) {
        const Vec3 c = cargo->transform().position();
        if (Vec3::distance(c, run.rig().transform().position()) > 20) continue;
        EXPECT_GT(c.y, 1.5) << cargo->name();
        deepest = std::min(deepest, Vec3::distance(Vec3{c.x, centre.y, c.z}, centre));
    }
    EXPECT_LT(deepest, radius - 5.55 + 0.95 + 0.3);
    EXPECT_FALSE(run.gm().levelFailedPanel->active_self());
    EXPECT_NEAR(run.until_failure(5), 1, 0.05);
    EXPECT_TRUE(run.failed_with(1));
    // The cargo keeps grinding on the rock; nothing more happens.
    run.script("drive 0.6 0 -0.6");
    run.seconds(3);
    EXPECT_TRUE(run.failed_with(1));
    for (int other : {2, 3, 4}) EXPECT_FALSE(run.failed_with(other)) << other;
}

// Level 4's herd: the rig run into an animal fails the level with reason 4 one second later.
TEST(HazardDrive, AnimalRunOverFailsWithReasonFourOneSecondLater) {
    HazardRun run(4, 0);
    ASSERT_TRUE(run.status().ok()) << run.status().message();
    ASSERT_TRUE(run.hook_up());
    // The driver waits for an animal on the road ahead; then it is driven into.
    ASSERT_TRUE(run.drive_road_until([](const app::RouteDriver& d, const Vec3&) { return d.waiting(); }));
    const Vec3 ahead = run.rig().transform().position() + run.rig().transform().forward() * 30;
    ZebraControllerScript* animal = nearest<ZebraControllerScript>(run, ahead);
    ASSERT_TRUE(run.drive_at(animal->transform().position(), 0.35, [&] { return !run.gm().isGame; }, 60));
    EXPECT_FALSE(run.gm().levelFailedPanel->active_self());
    run.script("drive 0 1 0");
    EXPECT_NEAR(run.until_failure(5), 1, 0.05);
    EXPECT_TRUE(run.failed_with(4)) << run.failed_with(1) << run.failed_with(2) << run.failed_with(3) << " at "
                                    << run.rig().transform().position().x << "," << run.rig().transform().position().z << " animal "
                                    << animal->transform().position().x << "," << animal->transform().position().z;
    int dead = 0;
    for (auto* a : run.world.find_objects_of_type<ZebraControllerScript>()) dead += a->isdied;
    EXPECT_EQ(dead, 1);
}

// Pause freezes the herd in game time: no animal moves while the pause panel is up.
TEST(HazardDrive, PauseFreezesTheHerd) {
    HazardRun run(4, 0);
    ASSERT_TRUE(run.status().ok()) << run.status().message();
    ASSERT_TRUE(run.press_engine_start());
    run.seconds(5);
    std::vector<ZebraControllerScript*> herd = run.world.find_objects_of_type<ZebraControllerScript>();
    ASSERT_FALSE(herd.empty());
    ASSERT_TRUE(run.button("PauseBtn") && run.button("PauseBtn")->click());
    run.frames(2);
    std::vector<Vec3> at;
    std::vector<int> chosen;
    for (auto* a : herd) {
        at.push_back(a->transform().position());
        chosen.push_back(a->pos);
    }
    run.seconds(20);
    for (std::size_t i = 0; i < herd.size(); ++i) {
        EXPECT_LT(Vec3::distance(herd[i]->transform().position(), at[i]), 0.01) << i;
        EXPECT_EQ(herd[i]->pos, chosen[i]) << i;
    }
}

}  // namespace
}  // namespace convoy_test
