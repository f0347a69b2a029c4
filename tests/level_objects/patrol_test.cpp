// The patrol vehicle on a real navigation mesh and real ray casts: it goes out along its points
// and back, stops for the player's truck ahead of it along +Z and goes on only when its ray next
// hits something else.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/level_objects/navigation_script.h"
#include "sandbox.h"

namespace convoy_test {
namespace {

// A flat level with a patrol driving along x between its points; its look-ahead ray starts 3 m in
// front of its body and runs along +Z. Far off sit a stand-in for the truck's base and a crate.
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
             "children": [{"name": "Body", "children": [{"name": "RaycastPoint", "position": [0, 1, 3]}]}]}]},
        {"name": "Base_Collider", "position": [200, 1, 200],
         "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 3]}]},
        {"name": "Crate", "position": [-200, 1, 200],
         "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [2, 2, 2]}]}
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
    engine::Vec3 ray_origin() { return at("Level/Patrol/Body/RaycastPoint").transform().position(); }
    // Puts an object ahead of the ray's origin along +Z and runs past the next look-ahead.
    void ahead(const char* object, double metres) {
        engine::Vec3 p = ray_origin();
        p.z += metres;
        p.y = 1;
        at(object).transform().set_position(p);
        run_to(world.time().time() + 0.6);
    }
    void away(const char* object) {
        at(object).transform().set_position({300, 1, -300});
        run_to(world.time().time() + 0.6);
    }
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

TEST(Patrol, StopsForTheTruckAheadAndGoesOnOnlyWhenTheRayHitsSomethingElse) {
    PatrolSandbox s;
    s.run_to(3);
    EXPECT_FLOAT_EQ(s.agent().speed, 5) << "nothing ahead yet: the scene's speed stands";

    s.ahead("Base_Collider", 14);
    EXPECT_FLOAT_EQ(s.agent().speed, 0);
    const engine::Vec3 stopped = s.at("Level/Patrol").transform().position();
    s.away("Base_Collider");
    s.run_to(s.world.time().time() + 3);
    EXPECT_FLOAT_EQ(s.agent().speed, 0) << "a ray that hits nothing changes nothing";
    EXPECT_LT(engine::Vec3::distance(s.at("Level/Patrol").transform().position(), stopped), 1.0);

    s.ahead("Crate", 10);
    EXPECT_FLOAT_EQ(s.agent().speed, 7);
    s.away("Crate");
    s.ahead("Base_Collider", 17);  // its near face 15.5 m off
    EXPECT_FLOAT_EQ(s.agent().speed, 7) << "beyond 15 units the truck is not seen";
}

// The ray runs along the scene's +Z whichever way the patrol faces: a truck behind it in -Z is
// never seen.
TEST(Patrol, LooksAlongTheScenesForwardAxisNotItsHeading) {
    PatrolSandbox s;
    s.run_to(3);
    s.ahead("Base_Collider", -8);
    EXPECT_FLOAT_EQ(s.agent().speed, 5);
}

TEST(Patrol, AnEmptyLineLeavesItStanding) {
    PatrolSandbox s("[]");
    s.run_to(6);
    EXPECT_FALSE(s.agent().has_destination());
    EXPECT_LT(engine::Vec3::distance(s.at("Level/Patrol").transform().position(), {-20, 0, 0}), 0.5);
}

}  // namespace
}  // namespace convoy_test
