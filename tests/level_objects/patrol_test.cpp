// The patrol vehicle on a real navigation mesh and real ray casts: it goes out along its points
// and back; on the real level it stops for the player's truck, or the rig, ahead of it along +Z
// and goes on only when its ray next hits something else.
#include <string>
#include <vector>

#include "../game/level_visit.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/navigation_script.h"
#include "sandbox.h"

namespace convoy_test {
namespace {

using namespace scene_names;

// A flat level with a patrol driving along x between its points.
std::string patrol_scene(const std::string& points) {
    return R"({"objects": [
        {"name": "Level", "components": [{"type": "NavMeshSurface", "size": [120, 20, 120], "cellSize": 0.4}],
         "children": [
            {"name": "Ground", "components": [{"type": "GroundCollider"}]},
            {"name": "A", "position": [-20, 0, 0]},
            {"name": "B", "position": [20, 0, 0]},
            {"name": "C", "position": [0, 0, 30]},
            {"name": "Patrol", "position": [-20, 0, 0],
             "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                            {"type": "BoxCollider", "size": [2, 1.6, 4], "center": [0, 1, 0]},
                            {"type": "NavMeshAgent", "speed": 5},
                            {"type": "NavigationScript", "points": )" + points + R"(}],
             "children": [{"name": "Body", "children": [{"name": "RaycastPoint", "position": [0, 1, 3]}]}]}]}
    ]})";
}

struct PatrolSandbox : Sandbox {
    explicit PatrolSandbox(const std::string& points = R"(["Level/A", "Level/B"])") {
        engine::Status s = load(patrol_scene(points));
        EXPECT_TRUE(s) << s.message();
        frames(1);
    }
    NavigationScript& patrol() { return *at("Level/Patrol").get_component<NavigationScript>(); }
    engine::NavMeshAgent& agent() { return *at("Level/Patrol").get_component<engine::NavMeshAgent>(); }
};

TEST(Patrol, TakesItsAgentAndRayPointAndSetsOffForItsSecondPointAfterTwoAndAHalfSeconds) {
    PatrolSandbox s;
    EXPECT_EQ(s.patrol().agent.get(), &s.agent());
    EXPECT_EQ(s.patrol().raycastPoint.get(), &s.at("Level/Patrol/Body/RaycastPoint"));
    s.run_to(2.4);
    EXPECT_FALSE(s.agent().has_destination());
    EXPECT_EQ(s.agent().remaining_distance(), 0.0);
    s.run_to(2.6);
    EXPECT_EQ(s.patrol().cpCounter, 1);
    EXPECT_TRUE(s.patrol().reach_0);
    EXPECT_NEAR(s.agent().remaining_distance(), 40, 1.0);
}

// 1, 0, 1, 0, ...: it turns at each end once within five units of it.
TEST(Patrol, TwoPointsAlternate) {
    PatrolSandbox s;
    std::vector<int> destinations;
    for (int f = 0; f < 60 * 60; ++f) {
        s.frames(1);
        const int cp = s.patrol().cpCounter;
        if (s.agent().has_destination() && (destinations.empty() || destinations.back() != cp)) destinations.push_back(cp);
    }
    ASSERT_GE(destinations.size(), 4u);
    for (std::size_t i = 0; i < destinations.size(); ++i) EXPECT_EQ(destinations[i], i % 2 == 0 ? 1 : 0) << i;
}

TEST(Patrol, OutAlongThePointsAndBackAgain) {
    PatrolSandbox s(R"(["Level/A", "Level/B", "Level/C"])");
    std::vector<int> destinations;
    for (int f = 0; f < 90 * 60; ++f) {
        s.frames(1);
        const int cp = s.patrol().cpCounter;
        if (s.agent().has_destination() && (destinations.empty() || destinations.back() != cp)) destinations.push_back(cp);
    }
    const std::vector<int> expected = {1, 2, 1, 0, 1, 2};
    ASSERT_GE(destinations.size(), expected.size());
    destinations.resize(expected.size());
    EXPECT_EQ(destinations, expected);
}

TEST(Patrol, AnEmptyLineLeavesItStanding) {
    PatrolSandbox s("[]");
    s.run_to(6);
    EXPECT_FALSE(s.agent().has_destination());
    EXPECT_LT(engine::Vec3::distance(s.at("Level/Patrol").transform().position(), {-20, 0, 0}), 0.5);
}

// ---- on the real level ----

// Level 3's patrol, whose line runs along +Z, and the player's truck, or the rig after the hook-up.
struct LevelPatrol {
    LevelVisit v;
    NavigationScript* patrol = nullptr;

    explicit LevelPatrol(int truck) : v(3, truck) {}

    // The engine on, the rig hooked up if asked, and the patrol under way towards +Z.
    bool set_up(bool rig) {
        if (!v.status() || !GameManager::instance || !v.press_engine_start()) return false;
        engine::GameObject& level = *v.gm().levelNameObj;
        if (rig) {
            engine::GameObject* after = level.find_child(kAfter);
            if (!after || !v.stand_in_markers()) return false;
            const auto rig_is_on = [&] { return v.gm().playerCar && v.gm().playerCar->is_descendant_of(*after); };
            if (v.frames_until(rig_is_on, 600) < 0) return false;
        }
        for (auto* s : v.world.find_objects_of_type<NavigationScript>()) {
            if (s->game_object().is_descendant_of(level)) patrol = s;
        }
        return patrol && v.frames_until([&] { return agent().velocity().z > 4; }, 600) > 0;
    }
    engine::NavMeshAgent& agent() { return *patrol->agent; }
    engine::GameObject& truck() { return *v.gm().playerCar; }
    engine::Vec3 ray_point() { return patrol->raycastPoint->transform().position(); }
    engine::Vec3 base() { return scene_helpers::find_descendant(truck(), kBaseCollider)->transform().position(); }

    // Stands o across the patrol's line, its centre `metres` along +Z from the ray's start.
    void stand_ahead(engine::GameObject& o, double metres) {
        engine::Vec3 p = ray_point();
        p.z += metres;
        p.y = o.transform().position().y;
        o.transform().set_position_and_rotation(p, engine::Quat::euler(0, 90, 0));
    }
    // Keeps o there, however the patrol moves, for some seconds.
    void keep_ahead(engine::GameObject& o, double metres, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / LevelVisit::kFrame); ++i) {
            stand_ahead(o, metres);
            v.frames(1);
        }
    }
};

// Every truck, and every rig after the hook-up, standing across the line 12 m ahead: the patrol
// stops short of it and does not push it.
TEST(PatrolOnTheLevel, StopsShortOfEveryTruckAndRigInItsWay) {
    for (bool rig : {false, true}) {
        for (int truck = 0; truck < 4; ++truck) {
            SCOPED_TRACE((rig ? "rig of truck " : "truck ") + std::to_string(truck));
            LevelPatrol p(truck);
            ASSERT_TRUE(p.set_up(rig));
            p.stand_ahead(p.truck(), 12);
            p.v.frames(2);
            const engine::Vec3 stood = p.truck().transform().position();
            p.v.seconds(6);
            EXPECT_FLOAT_EQ(p.agent().speed, 0);
            EXPECT_GT(p.base().z - p.ray_point().z, 4) << "the patrol drove up to the truck";
            EXPECT_LT(engine::Vec3::distance(p.truck().transform().position(), stood), 0.3) << "the patrol pushed it";
        }
    }
}

// Stopped for the truck, it stays stopped while its ray meets nothing and goes on at 7 when it
// meets anything else; a truck behind it, or more than 15 m ahead, is not seen.
TEST(PatrolOnTheLevel, GoesOnOnlyWhenItsRayNextMeetsSomethingElse) {
    LevelPatrol p(0);
    ASSERT_TRUE(p.set_up(false));
    engine::GameObject& crate = p.v.world.create_object("Crate", p.v.gm().levelNameObj.get());
    crate.add_component<engine::Rigidbody>()->isKinematic = true;
    auto* box = crate.add_component<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->center = {0, 1, 0};
    const auto far_off = [&](engine::GameObject& o) {
        const engine::Vec3 r = p.ray_point();
        o.transform().set_position({r.x + 80, 0, r.z});
    };
    far_off(crate);

    p.keep_ahead(p.truck(), -8, 1.5);
    EXPECT_FLOAT_EQ(p.agent().speed, 5) << "a truck behind is not seen, and the scene's speed stands";
    p.keep_ahead(p.truck(), 12, 1.5);
    EXPECT_FLOAT_EQ(p.agent().speed, 0);

    far_off(p.truck());
    p.v.seconds(1);
    const engine::Vec3 stopped = p.patrol->transform().position();
    p.v.seconds(3);
    EXPECT_FLOAT_EQ(p.agent().speed, 0) << "a ray that meets nothing changes nothing";
    EXPECT_LT(engine::Vec3::distance(p.patrol->transform().position(), stopped), 0.1);

    p.keep_ahead(crate, 10, 1);
    EXPECT_FLOAT_EQ(p.agent().speed, 7);
    far_off(crate);
    p.keep_ahead(p.truck(), 16, 1.5);  // its base's near face 15.3 m off
    EXPECT_FLOAT_EQ(p.agent().speed, 7) << "beyond 15 m the truck is not seen";
}

}  // namespace
}  // namespace convoy_test
