// Navigation on small levels built in code: a ground plane, a few boxes and patrol-style agents
// (kinematic body, box collider, a RaycastPoint child), on the real Recast/Detour backend unless
// a test says otherwise; and meshes baked ahead of play, loaded back, stale or damaged.
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_bake_file.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/null/null_factory.h"
#include "engine/nav/recast/recast_factory.h"
#include "engine/nav/usable_cpus.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSurface;
using engine::Vec3;

// One frame at 60 per second; run_seconds(kFrame) therefore runs exactly one frame, which the
// tests use to let surfaces build and agents join.
constexpr double kFrame = 1.0 / 60;

// Heads for its first patrol point in start(), as the game's patrol does.
class StartPatrol : public engine::Component {
    CONVOY_COMPONENT(StartPatrol)

public:
    // Has to be set before the object's first active frame, because start() reads it just once.
    Vec3 target;
    // Keeps what set_destination answered, so a test can tell a refused destination from one that
    // was taken and not reached.
    bool accepted = false;

    // Needs a NavMeshAgent on the same object. The call comes in the very frame the level is
    // switched on, which is the hard case: the surface has to be ready for it already.
    void start() override { accepted = game_object().get_component<NavMeshAgent>()->set_destination(target); }
};

void StartPatrol::reflect(engine::TypeBuilder<StartPatrol>&) {}

// A world with physics and navigation and nothing else, plus helpers that lay out a small level.
// Nothing is built until a frame runs, so tests can change settings, switch levels off or choose
// bakes between making the objects and the first frame.
struct NavScene {
    engine::World world;

    explicit NavScene(bool null_backend = false) {
        // The Bullet backend is used in either case; the flag changes the navigation backend
        // alone, so the same layout can be run on both.
        EXPECT_TRUE(engine::install_physics(world, engine::make_bullet_backend()).is_ok());
        EXPECT_TRUE((null_backend ? engine::install_nav(world, engine::make_null_nav_backend())
                                  : engine::install_nav(world, engine::make_recast_nav_backend()))
                        .is_ok());
    }

    void run_seconds(double seconds) {
        // Rounds to the nearest frame count, since the division may land just below a whole number
        // and a plain cast would then drop a frame. Half a second gives 30 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    }

    // A level: its root holds the surface and a ground plane.
    GameObject& level(const std::string& name, const Vec3& at = {}, const Vec3& size = {40, 10, 40},
                      GameObject* parent = nullptr) {
        // Positions given to these helpers are world positions, not offsets from the parent: a
        // level placed at x = 100 has its agent placed at x = 90.
        GameObject& root = world.create_object(name, parent);
        root.transform().set_position(at);
        auto* surface = root.add_component<NavMeshSurface>();
        surface->size = size;
        // Tests count on this cell size: an agent radius of 48 is the case of 160 cells because 48
        // / 0.3 = 160.
        surface->cellSize = 0.3f;
        // The name matters: the case with nothing walkable looks the ground up as "Ground" and
        // switches it off.
        GameObject& ground = world.create_object("Ground", &root);
        ground.add_component<engine::GroundCollider>();
        return root;
    }

    // The position is the middle of the box, so a box 3 high is placed at y = 1.5 to stand on the
    // ground.
    GameObject& box(GameObject& parent, const Vec3& at, const Vec3& size) {
        GameObject& o = world.create_object("Box", &parent);
        o.transform().set_position(at);
        o.add_component<engine::BoxCollider>()->size = size;
        return o;
    }

    // Every agent's object is called Patrol, so with several in one level the log tells them apart
    // by an index after the name.
    NavMeshAgent& agent(GameObject& parent, const Vec3& at) {
        GameObject& o = world.create_object("Patrol", &parent);
        o.transform().set_position(at);
        auto* body = o.add_component<engine::Rigidbody>();
        // Kinematic and without gravity, the body is not moved by forces or falling, so its
        // movement in these tests comes from the agent or from the test itself.
        body->isKinematic = true;
        body->useGravity = false;
        o.add_component<engine::BoxCollider>()->size = {1, 1, 2};
        world.create_object("RaycastPoint", &o).transform().set_local_position({0, 0.5, 1});
        return *o.add_component<NavMeshAgent>();
    }

    // For objects made by level(); the component is dereferenced without a check.
    static NavMeshSurface& surface(GameObject& level) { return *level.get_component<NavMeshSurface>(); }

    // A patrol-style agent on a plain level, set off from (-10, 0, 0) towards (10, 0, 0).
    NavMeshAgent& walker() {
        // The frame after this is needed: the surface is built and the agent joins the mesh in it,
        // and without a mesh under the agent set_destination would be refused.
        NavMeshAgent& a = agent(level("Level"), {-10, 0, 0});
        run_seconds(kFrame);
        // A fatal assertion can't be used in a function that returns a value, so the tests calling
        // walker() assert the destination themselves when they depend on it.
        EXPECT_TRUE(a.set_destination({10, 0, 0}));
        return a;
    }
};

Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

// Leaves the height out, so that small differences between the mesh and the ground do not count as
// distance from the goal.
double flat_distance(const Vec3& a, const Vec3& b) { return Vec3::distance(flat(a), flat(b)); }

TEST(NavAgent, WalksToItsDestinationOnAPlaneAndTurnsTowardsIt) {
    NavScene s;
    GameObject& level = s.level("Level");
    NavMeshAgent& agent = s.agent(level, {-10, 0, 0});
    s.run_seconds(kFrame);
    EXPECT_FALSE(agent.has_destination());
    // Without a destination the remaining distance is 0 and not some large value, so code that
    // asks whether an agent has arrived must look at has_destination() too.
    EXPECT_EQ(agent.remaining_distance(), 0);

    ASSERT_TRUE(agent.set_destination({10, 0, 0}));
    EXPECT_TRUE(agent.has_destination());
    // Known at once, before the crowd has planned anything.
    EXPECT_NEAR(agent.remaining_distance(), 20, 0.3);

    s.run_seconds(2);
    const Vec3 heading = agent.transform().forward();
    EXPECT_GT(heading.x, 0.95) << "the agent turns its yaw to where it is going";
    // At 8 m/s² the speed of 3.5 m/s is reached in about 0.44 s, so after two seconds the agent is
    // cruising.
    EXPECT_NEAR(agent.velocity().length(), 3.5, 0.2);
    const double before = agent.remaining_distance();
    // What is left and what has been walked must add up to the 20 m of the straight path, which
    // ties the reported distance to the real movement.
    EXPECT_NEAR(before, 20 - flat_distance(agent.transform().position(), {-10, 0, 0}), 0.3);

    s.run_seconds(8);
    EXPECT_LT(flat_distance(agent.transform().position(), {10, 0, 0}), 0.2);
    EXPECT_LT(agent.remaining_distance(), 0.2);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.02) << "the agent stands on the ground, not a cell above it";
}

TEST(NavAgent, WalksAroundABoxInTheWay) {
    NavScene s;
    GameObject& level = s.level("Level");
    s.box(level, {0, 1.5, 0}, {4, 3, 4});
    NavMeshAgent& agent = s.agent(level, {-10, 0, 0});
    s.run_seconds(kFrame);
    ASSERT_TRUE(agent.set_destination({10, 0, 0}));
    // Even a path touching the corners at (-2, 2) and (2, 2) is 2 × 8.25 + 4 = 20.5 m long, so a
    // value of 20.3 or less would mean the path runs through the box.
    EXPECT_GT(agent.remaining_distance(), 20.3) << "the path bends round the box";

    double travelled = 0;
    Vec3 last = agent.transform().position();
    // Checks each of the 900 frames and not just the end, because an agent that cut through a
    // corner would still arrive. The box is widened by the agent's radius, so its centre must keep
    // that far from the sides.
    for (int i = 0; i < 15 * 60; ++i) {
        s.world.frame(kFrame);
        const Vec3 p = agent.transform().position();
        travelled += flat_distance(p, last);
        last = p;
        ASSERT_FALSE(std::abs(p.x) < 2 + agent.radius && std::abs(p.z) < 2 + agent.radius)
            << "inside the box at frame " << i << ": " << p.x << ", " << p.z;
    }
    EXPECT_LT(flat_distance(last, {10, 0, 0}), 0.3);
    // The distance really walked, summed frame by frame, has to show the detour as well, not just
    // the planned path.
    EXPECT_GT(travelled, 20.3);
}

TEST(NavAgent, SpeedZeroStopsItAndSpeedSevenMovesItAgain) {
    NavScene s;
    GameObject& level = s.level("Level");
    NavMeshAgent& agent = s.agent(level, {-15, 0, 0});
    s.run_seconds(kFrame);
    ASSERT_TRUE(agent.set_destination({15, 0, 0}));
    s.run_seconds(1);

    // The speed is a plain field that is read as the agent moves. Zero is a valid value that
    // brakes the agent and keeps its destination, unlike the out-of-range values tested further
    // down.
    agent.speed = 0;
    s.run_seconds(1);  // 3.5 m/s at 8 m/s² is gone in under half a second
    EXPECT_LT(agent.velocity().length(), 1e-3);
    const Vec3 stopped = agent.transform().position();
    s.run_seconds(1);
    EXPECT_LT(flat_distance(agent.transform().position(), stopped), 1e-3);
    EXPECT_TRUE(agent.has_destination());

    agent.speed = 7;
    s.run_seconds(1.5);
    // From rest, 7 m/s takes 7 / 8 = 0.875 s and about 3.1 m; the rest of the 1.5 s adds about 4.4
    // m, so the agent is at full speed and more than 5 m on.
    EXPECT_NEAR(agent.velocity().length(), 7, 0.3);
    EXPECT_GT(flat_distance(agent.transform().position(), stopped), 5);
}

TEST(NavAgent, DisabledAgentStandsStillAndGoesOnWhenEnabled) {
    NavScene s;
    NavMeshAgent& agent = s.walker();
    ASSERT_TRUE(agent.has_destination());
    s.run_seconds(1);

    agent.set_enabled(false);
    const Vec3 held = agent.transform().position();
    s.run_seconds(2);
    // Compared exactly: a disabled agent may not creep or settle. Its velocity reads as zero,
    // though it was walking when it was switched off.
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vec3{});

    agent.set_enabled(true);
    // No new destination is given, so the old one must have outlived the time the agent was
    // disabled.
    s.run_seconds(8);
    EXPECT_LT(flat_distance(agent.transform().position(), {10, 0, 0}), 0.2);
}

TEST(NavAgent, PausedGameTimeFreezesAgents) {
    NavScene s;
    NavMeshAgent& agent = s.walker();
    ASSERT_TRUE(agent.has_destination());
    s.run_seconds(0.5);

    s.world.time().set_time_scale(0);
    const Vec3 held = agent.transform().position();
    // Frames go on at their usual length while the time scale is 0, so an agent that moved by
    // frame time instead of game time would be caught here.
    s.run_seconds(2);
    EXPECT_EQ(agent.transform().position(), held);

    s.world.time().set_time_scale(1);
    s.run_seconds(0.5);
    EXPECT_GT(flat_distance(agent.transform().position(), held), 0.5);
}

TEST(NavAgent, LongFramesCoverTheirWholeGameTime) {
    // 0.25 s frames are stepped in pieces, not cut to one short step.
    auto travelled = [](double frame) {
        // Each run has a scene of its own, so both start from rest at the same place and differ in
        // the frame length alone: 180 frames of a sixtieth or 12 of a quarter second.
        NavScene s;
        GameObject& level = s.level("Level");
        NavMeshAgent& agent = s.agent(level, {-15, 0, 0});
        s.world.frame(frame);
        EXPECT_TRUE(agent.set_destination({15, 0, 0}));
        for (int i = 0; i < static_cast<int>(std::lround(3 / frame)); ++i) s.world.frame(frame);
        return flat_distance(agent.transform().position(), {-15, 0, 0});
    };
    const double smooth = travelled(kFrame);
    // Three seconds are worth about 0.8 m while speeding up and 9 m at 3.5 m/s. The check keeps
    // the comparison below from passing with two agents that both hardly moved.
    EXPECT_GT(smooth, 8);
    EXPECT_NEAR(travelled(0.25), smooth, 0.5);
}

TEST(NavAgent, MovedByAScriptItGoesOnFromThere) {
    NavScene s;
    NavMeshAgent& agent = s.walker();
    ASSERT_TRUE(agent.has_destination());
    s.run_seconds(1);
    // Writes the transform behind the agent's back while it is walking. The agent must take the
    // new place as its own and plan from there, not snap back to where the crowd last had it.
    agent.transform().set_position({0, 0, 10});
    s.run_seconds(kFrame);
    EXPECT_LT(flat_distance(agent.transform().position(), {0, 0, 10}), 0.2);
    // The straight way from (0, 0, 10) to (10, 0, 0) is about 14.1 m. This is read one frame after
    // the move, so the path is already the new one.
    EXPECT_NEAR(agent.remaining_distance(), Vec3::distance({0, 0, 10}, {10, 0, 0}), 0.4);
    s.run_seconds(8);
    EXPECT_LT(flat_distance(agent.transform().position(), {10, 0, 0}), 0.2);
}

TEST(NavAgent, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    NavScene s;
    GameObject& level = s.level("Level");
    NavMeshAgent& agent = s.agent(level, {-10, 0, 0});
    agent.stoppingDistance = 3;
    s.run_seconds(kFrame);
    ASSERT_TRUE(agent.set_destination({10, 0, 0}));
    s.run_seconds(10);
    const double left = agent.remaining_distance();
    // Braking starts about 3 m before the goal, and 3.5 m/s at 8 m/s² needs 3.5² / 16 = 0.77 m to
    // stop. The agent therefore rests with some 2.2 m left, inside both bounds.
    EXPECT_LT(left, 3);
    EXPECT_GT(left, 1.5) << "it slows from the stopping point at its acceleration";
    EXPECT_LT(agent.velocity().length(), 1e-3);
}

TEST(NavAgent, NoSurfaceMeansNoDestinationAndNoMove) {
    NavScene s;
    // The surface covers 20 m across, so the agent at x = 50 has no mesh near it and neither has
    // its target at 55.
    GameObject& level = s.level("Level", {0, 0, 0}, {20, 20, 20});
    NavMeshAgent& outside = s.agent(level, {50, 0, 0});
    s.run_seconds(kFrame);
    EXPECT_FALSE(outside.set_destination({55, 0, 0}));
    EXPECT_FALSE(outside.has_destination());
    s.run_seconds(1);
    EXPECT_EQ(outside.transform().position(), (Vec3{50, 0, 0}));

    // Inside the box but hovering far above the ground: it cannot stand on the mesh.
    NavMeshAgent& hovering = s.agent(level, {3, 8, 3});
    s.run_seconds(kFrame);
    EXPECT_FALSE(hovering.set_destination({5, 0, 5}));
    // The second agent in the level is the one named with [2]. The message may come once only,
    // although the agent stays unable to join for as long as it hovers.
    EXPECT_EQ(s.world.log().count("nav: Level/Patrol[2] cannot join the navigation mesh of Level"), 1u);
    s.run_seconds(0.5);
    EXPECT_EQ(hovering.transform().position(), (Vec3{3, 8, 3}));

    NavMeshAgent& inside = s.agent(level, {0, 0, 0});
    s.run_seconds(kFrame);
    ASSERT_TRUE(inside.set_destination({5, 0, 0}));
    // A refused destination must leave the agent as it was; otherwise one bad target would stop a
    // patrol that was on its way.
    EXPECT_FALSE(inside.set_destination({500, 0, 0})) << "nothing walkable near the target";
    EXPECT_NEAR(inside.destination().x, 5, 0.01) << "the old destination is kept";
}

TEST(NavSurface, BuildsOnlyWhenItsLevelBecomesActive) {
    NavScene s;
    GameObject& gameplay = s.world.create_object("Gameplay");
    std::vector<GameObject*> levels;
    std::vector<StartPatrol*> patrols;
    for (int i = 0; i < 3; ++i) {
        // The levels lie 100 m apart and their surfaces are 40 m wide, so no surface can take in
        // another level's ground or agents.
        GameObject& level = s.level("Level" + std::to_string(i), {i * 100.0, 0, 0}, {40, 10, 40}, &gameplay);
        NavMeshAgent& agent = s.agent(level, {i * 100.0 - 10, 0, 0});
        auto* patrol = agent.game_object().add_component<StartPatrol>();
        patrol->target = {i * 100.0 + 10, 0, 0};
        patrols.push_back(patrol);
        // Switched off before any frame has run, so neither the surface nor the patrol's start()
        // has had a chance to act when the levels are checked.
        level.set_active(false);
        levels.push_back(&level);
    }
    s.run_seconds(0.5);
    for (GameObject* level : levels) EXPECT_FALSE(NavScene::surface(*level).built());

    levels[1]->set_active(true);
    s.run_seconds(kFrame);
    EXPECT_FALSE(NavScene::surface(*levels[0]).built());
    EXPECT_TRUE(NavScene::surface(*levels[1]).built());
    EXPECT_FALSE(NavScene::surface(*levels[2]).built());
    // The patrol started in the same frame as its surface and still got its destination.
    EXPECT_TRUE(patrols[1]->accepted);
    // One build for three levels and half a second of frames: the inactive ones were not built and
    // then thrown away either.
    EXPECT_EQ(s.world.log().count("nav: built the navigation mesh"), 1u);

    s.run_seconds(8);
    EXPECT_LT(flat_distance(patrols[1]->transform().position(), {110, 0, 0}), 0.2);
}

TEST(NavSurface, LeavesOutTriggersDynamicBodiesAndAgents) {
    // The flag blocks says whether the box belongs in the mesh. It is seen from outside through
    // the length of the path: round the box, or straight through where it stands.
    struct Case {
        const char* name;
        bool trigger;
        int body;  // 0 none, 1 kinematic, 2 dynamic
        bool blocks;
    };
    const Case cases[] = {
        {"static", false, 0, true},
        {"kinematic", false, 1, true},
        {"trigger", true, 0, false},
        {"dynamic", false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavScene s;
        GameObject& level = s.level("Level");
        GameObject& box = s.box(level, {0, 1.5, 0}, {4, 3, 4});
        box.get_component<engine::BoxCollider>()->isTrigger = c.trigger;
        // Three cases in one line: 0 adds no body at all, 1 adds a kinematic one and 2 adds a body
        // that is not kinematic, which the simulation can push about.
        if (c.body) box.add_component<engine::Rigidbody>()->isKinematic = c.body == 1;
        // Another agent standing in the way never counts as an obstacle either.
        s.agent(level, {0, 0, 0});
        NavMeshAgent& agent = s.agent(level, {-10, 0, 0});
        s.run_seconds(kFrame);
        ASSERT_TRUE(agent.set_destination({10, 0, 0}));
        if (c.blocks) {
            EXPECT_GT(agent.remaining_distance(), 20.3);
        } else {
            // The straight 20 m, within 0.1: neither the box nor the agent standing at the origin
            // may have left a hole, although that agent is a box collider on a kinematic body,
            // just like the case that blocks.
            EXPECT_NEAR(agent.remaining_distance(), 20, 0.1);
        }
    }
}

// Settings that would overflow the tile layout or the height field, loop for ever or ask for
// absurd memory are refused before any of that, on either backend, naming the surface.
TEST(NavSurface, BadSettingsFailWithTheObjectPath) {
    struct Case {
        const char* name;
        // Takes the level as well as the surface, because some cases spoil the level itself: one
        // moves it very far away, another switches its ground off.
        std::function<void(GameObject& level, NavMeshSurface&)> set;
        // For the case with no ground: the null backend doesn't look at the geometry, so it has
        // nothing to complain about there.
        bool recast_only = false;
    };
    // NaN needs cases of its own because comparisons with it are false, so a check written as "too
    // small or too large" would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"zero cell size", [](GameObject&, NavMeshSurface& n) { n.cellSize = 0; }},
        {"negative cell size", [](GameObject&, NavMeshSurface& n) { n.cellSize = -0.5f; }},
        {"NaN cell size", [=](GameObject&, NavMeshSurface& n) { n.cellSize = nan; }},
        {"infinite cell size", [=](GameObject&, NavMeshSurface& n) { n.cellSize = inf; }},
        {"cell size 0.0001", [](GameObject&, NavMeshSurface& n) { n.cellSize = 0.0001f; }},
        {"cell height 1e-9", [](GameObject&, NavMeshSurface& n) { n.cellHeight = 1e-9f; }},
        {"empty size", [](GameObject&, NavMeshSurface& n) { n.size = {0, 10, 40}; }},
        {"no height range", [](GameObject&, NavMeshSurface& n) { n.size = {40, 0, 40}; }},
        {"NaN size", [=](GameObject&, NavMeshSurface& n) { n.size = {40, nan, 40}; }},
        {"size 1e9", [](GameObject&, NavMeshSurface& n) { n.size = {1e9, 10, 1e9}; }},
        {"far too many cells", [](GameObject&, NavMeshSurface& n) { n.size = {40000, 10, 40000}; }},
        {"far too many layers", [](GameObject&, NavMeshSurface& n) { n.size = {40, 2000, 40}; }},
        {"agent radius 1e9", [](GameObject&, NavMeshSurface& n) { n.agentRadius = 1e9f; }},
        {"agent radius of 160 cells", [](GameObject&, NavMeshSurface& n) { n.agentRadius = 48; }},
        {"infinite agent height", [=](GameObject&, NavMeshSurface& n) { n.agentHeight = inf; }},
        {"agent climb 1e9", [](GameObject&, NavMeshSurface& n) { n.agentMaxClimb = 1e9f; }},
        {"box far from the origin",
         [](GameObject& level, NavMeshSurface&) { level.transform().set_position({1e30, 0, 0}); }},
        {"nothing walkable", [](GameObject& level, NavMeshSurface&) { level.find_child("Ground")->set_active(false); },
         true},
    };
    for (bool null_backend : {false, true}) {
        for (const Case& c : cases) {
            if (null_backend && c.recast_only) continue;
            SCOPED_TRACE(std::string(c.name) + (null_backend ? " (null backend)" : " (recast backend)"));
            NavScene s(null_backend);
            // The extra parent gives the surface a path of two parts, so the messages must name
            // the whole path and not just the object.
            GameObject& root = s.world.create_object("Levels");
            GameObject& level = s.level("Level7", {}, {40, 10, 40}, &root);
            NavMeshSurface& surface = NavScene::surface(level);
            // Done before the first frame, which is the one that tries to build.
            c.set(level, surface);
            // Placed where the level is after the change, so that in the far-away case the agent
            // is still at the level.
            NavMeshAgent& agent = s.agent(level, level.transform().position());
            const Vec3 start = agent.transform().position();
            s.run_seconds(kFrame);
            EXPECT_FALSE(surface.built());
            EXPECT_TRUE(s.world.log().contains("nav: cannot build the navigation mesh of Levels/Level7"));
            // Besides the log line from the frame, a direct build must report the failure to its
            // caller, again with the path, so a tool that builds surfaces can pass the message on.
            const engine::Status again = surface.build();
            EXPECT_FALSE(again.is_ok());
            EXPECT_NE(again.message().find("Levels/Level7"), std::string::npos) << again.message();
            EXPECT_FALSE(agent.set_destination(start + Vec3{5, 0, 0}));
            s.run_seconds(0.5);
            EXPECT_EQ(agent.transform().position(), start);
        }
    }
}

// Agent settings out of range would spread through the crowd (a huge radius makes every
// neighbour query span millions of cells, NaN poisons positions): such an agent stands still,
// says so once naming itself and the field, and walks on once they are sound again.
TEST(NavAgent, OutOfRangeSettingsStandItStillUntilTheyAreSound) {
    struct Case {
        const char* field;
        // A pointer to the member lets one loop spoil and restore different fields while the rest
        // of the agent keeps sound values.
        float NavMeshAgent::*member;
        float value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"radius", &NavMeshAgent::radius, 1e9f},      {"radius", &NavMeshAgent::radius, nan},
        {"radius", &NavMeshAgent::radius, 0},         {"height", &NavMeshAgent::height, inf},
        {"height", &NavMeshAgent::height, -1},        {"speed", &NavMeshAgent::speed, 1e9f},
        {"speed", &NavMeshAgent::speed, inf},         {"speed", &NavMeshAgent::speed, nan},
        {"speed", &NavMeshAgent::speed, -1},          {"acceleration", &NavMeshAgent::acceleration, inf},
        {"angularSpeed", &NavMeshAgent::angularSpeed, nan},
    };
    for (bool null_backend : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(c.value) + (null_backend ? " null" : " recast"));
            NavScene s(null_backend);
            NavMeshAgent& agent = s.walker();
            s.run_seconds(1);
            const float good = agent.*c.member;
            agent.*c.member = c.value;
            // The settings can be checked directly after the change, with no frame in between, and
            // the message must contain the field's name.
            const engine::Status status = agent.check_settings();
            EXPECT_FALSE(status.is_ok());
            EXPECT_NE(status.message().find(c.field), std::string::npos) << status.message();
            // The agent was walking, so one frame has to pass for it to notice the bad value
            // before the place where it stands is read.
            s.run_seconds(kFrame);
            const Vec3 stood = agent.transform().position();
            s.run_seconds(1);
            EXPECT_EQ(agent.transform().position(), stood);
            EXPECT_FALSE(agent.set_destination({10, 0, 0}));
            // Counted after a second of standing and a refused destination: the message must not
            // be repeated per frame or per call.
            EXPECT_EQ(s.world.log().count("nav: Level/Patrol stands still: " + std::string(c.field)), 1u);

            agent.*c.member = good;
            // The destination was last accepted in walker(), as the call made while standing was
            // refused. Arriving now shows that the agent kept it through the bad second.
            s.run_seconds(8);
            EXPECT_LT(flat_distance(agent.transform().position(), {10, 0, 0}), 0.2);
        }
    }
}

TEST(NavSurface, RebuildingKeepsAgentsOnTheirWay) {
    NavScene s;
    GameObject& level = s.level("Level");
    NavMeshAgent& agent = s.agent(level, {-10, 0, 0});
    s.run_seconds(kFrame);
    ASSERT_TRUE(agent.set_destination({10, 0, 0}));
    s.run_seconds(1);
    // Replaces the mesh in the middle of a walk. The agent must be carried over to the new one
    // with its destination, as none is set again and the old mesh's polygons are gone.
    ASSERT_TRUE(NavScene::surface(level).build().is_ok());
    s.run_seconds(8);
    EXPECT_LT(flat_distance(agent.transform().position(), {10, 0, 0}), 0.2);
}

// Two boxes in the way of three agents crossing a plain level.
GameObject& patrol_level(NavScene& s, std::vector<NavMeshAgent*>& agents) {
    // The bake, the runs and the change tests all lay the level out through here. A bake matches
    // only if the geometry is the same, so a change to a box here changes both sides alike.
    GameObject& level = s.level("Level");
    s.box(level, {0, 1.5, 0}, {4, 3, 4});
    s.box(level, {6, 1, 3}, {2, 2, 6});
    // Replaces whatever the list held. The order counts: callers give each index its own
    // destination, and agent 1 also changes its speed.
    agents = {&s.agent(level, {-10, 0, 0}), &s.agent(level, {10, 0, 1}), &s.agent(level, {0, 0, -10})};
    return level;
}

// The agents' positions frame by frame over ten seconds; with bakes, from that folder, and
// baked says whether the mesh came from there.
std::vector<Vec3> patrol_run(bool null_backend, const std::filesystem::path& bakes = {}, bool* baked = nullptr) {
    NavScene s(null_backend);
    // Must come before the first frame, in which the surface decides whether to load a bake or
    // build.
    if (!bakes.empty()) s.world.system<engine::NavSystem>()->use_bakes({bakes});
    std::vector<NavMeshAgent*> agents;
    GameObject& level = patrol_level(s, agents);
    s.run_seconds(kFrame);
    // Read after that first frame; before it there is no mesh, and stats would say nothing about
    // where it came from.
    if (baked) *baked = NavScene::surface(level).stats().baked;
    (void)agents[0]->set_destination({10, 0, 0});
    (void)agents[1]->set_destination({-10, 0, 0});
    (void)agents[2]->set_destination({0, 0, 10});
    std::vector<Vec3> track;
    for (int i = 0; i < 600; ++i) {
        s.world.frame(kFrame);
        // Changes the speed after frame 200 has run, so the comparison also covers a setting that
        // changes on the way and not just a steady walk.
        if (i == 200) agents[1]->speed = 7;
        // Three samples per frame, 1800 in all: sample i is agent i % 3 in frame i / 3, so a
        // difference at sample 604 means agent 1 in frame 201.
        for (NavMeshAgent* a : agents) track.push_back(a->transform().position());
    }
    return track;
}

TEST(NavAgent, SameInputsGiveBitIdenticalPositions) {
    for (bool null_backend : {false, true}) {
        SCOPED_TRACE(null_backend ? "null backend" : "recast backend");
        const std::vector<Vec3> first = patrol_run(null_backend);
        const std::vector<Vec3> second = patrol_run(null_backend);
        ASSERT_EQ(first.size(), second.size());
        // Compares with no tolerance and stops at the first difference, which is where two runs
        // part; later ones just follow from it.
        for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
    }
}

TEST(NavNullBackend, WalksStraightToTheDestinationThroughObstacles) {
    NavScene s(true);
    GameObject& level = s.level("Level");
    s.box(level, {0, 1.5, 0}, {4, 3, 4});
    NavMeshAgent& agent = s.agent(level, {-10, 0, 0});
    s.run_seconds(kFrame);
    ASSERT_TRUE(agent.set_destination({10, 0, 0}));
    EXPECT_NEAR(agent.remaining_distance(), 20, 1e-9);
    s.run_seconds(2);
    // Two seconds at 3.5 m/s are 7 m. Speeding up at 8 m/s² would cost about 0.77 m, more than the
    // tolerance of 0.1, so the null backend moves at full speed from the start.
    EXPECT_NEAR(agent.transform().position().x, -10 + 7, 0.1);
    EXPECT_NEAR(agent.transform().position().z, 0, 1e-9);
    s.run_seconds(5);
    EXPECT_LT(agent.remaining_distance(), 1e-6);
}

// ---- meshes baked ahead of play ----

// A fresh folder under the temporary one, removed with the object.
struct TempFolder {
    // Stays empty if the folder could not be made.
    std::filesystem::path path;

    TempFolder() {
        // The six X at the end are required by mkdtemp, which overwrites them in place with a
        // unique name; that is why the text lives in a string of its own and is handed over
        // through data().
        std::string name = (std::filesystem::temp_directory_path() / "convoy-navbake-XXXXXX").string();
        if (mkdtemp(name.data())) path = name;
    }
    // A copy would remove the folder while the other object still used it, so copying is ruled
    // out.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path file() const { return path / "level.navbake"; }
};

// The bake of the patrol level as patrol_level lays it out, in folder.
void bake_patrol_level(bool null_backend, const TempFolder& folder) {
    // The scene lives only as long as this function, so what a later scene loads can come from
    // nowhere but the file.
    NavScene s(null_backend);
    std::vector<NavMeshAgent*> agents;
    GameObject& level = patrol_level(s, agents);
    level.set_active(false);  // baked as the tool does, from a level not switched on
    engine::NavBakedMesh mesh;
    engine::NavBuildStats stats;
    ASSERT_TRUE(NavScene::surface(level).bake(mesh, stats).is_ok());
    // The mesh is stored under the path of its surface's object, so a scene that should find this
    // bake must have its level under the same name.
    EXPECT_EQ(mesh.path, "Level");
    ASSERT_TRUE(engine::NavBakeFile::write(folder.file(), {mesh}).is_ok());
}

TEST(NavBake, PatrolsWalkOnABakedMeshBitForBitAsOnABuiltOne) {
    for (bool null_backend : {false, true}) {
        SCOPED_TRACE(null_backend ? "null backend" : "recast backend");
        TempFolder folder;
        bake_patrol_level(null_backend, folder);
        bool baked = false;
        const std::vector<Vec3> built = patrol_run(null_backend);
        const std::vector<Vec3> loaded = patrol_run(null_backend, folder.path, &baked);
        // Without this the test could pass with the bake ignored, since both runs would then have
        // built their mesh and agreed anyway.
        EXPECT_TRUE(baked);
        ASSERT_EQ(built.size(), loaded.size());
        for (std::size_t i = 0; i < built.size(); ++i) ASSERT_EQ(built[i], loaded[i]) << "sample " << i;
    }
}

// Whatever the mesh was built from changed since the bake: it is built at run time, said once.
TEST(NavBake, AnyChangeSinceTheBakeBuildsAtRunTimeSayingSoOnce) {
    struct Case {
        const char* name;
        // Gets the scene too, because adding a box goes through its helper.
        std::function<void(NavScene&, GameObject& level)> change;
        bool recast_only = false;
    };
    // One helper for the cases that alter a box already in the level, so that they need not add
    // one and change the count as well.
    auto first_box = [](GameObject& level) { return level.find_child("Box"); };
    const Case cases[] = {
        {"nothing", [](NavScene&, GameObject&) {}},
        {"a box moved by a centimetre",
         [&](NavScene&, GameObject& l) { first_box(l)->transform().translate({0.01, 0, 0}); }},
        {"a box switched off", [&](NavScene&, GameObject& l) { first_box(l)->set_active(false); }},
        {"a box added", [](NavScene& s, GameObject& l) { s.box(l, {-5, 1, 6}, {2, 2, 2}); }},
        {"a box turned into a trigger",
         [&](NavScene&, GameObject& l) { first_box(l)->get_component<engine::BoxCollider>()->isTrigger = true; }},
        {"finer cells", [](NavScene&, GameObject& l) { NavScene::surface(l).cellSize = 0.25f; }},
        {"a wider agent", [](NavScene&, GameObject& l) { NavScene::surface(l).agentRadius = 0.8f; }},
        {"the level moved", [](NavScene&, GameObject& l) { l.transform().translate({1, 0, 0}); }},
    };
    for (bool null_backend : {false, true}) {
        // One bake per backend serves all the cases. They alter their own scene and leave the file
        // alone, so their order does not matter.
        TempFolder folder;
        bake_patrol_level(null_backend, folder);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (null_backend ? " (null backend)" : " (recast backend)"));
            NavScene s(null_backend);
            s.world.system<engine::NavSystem>()->use_bakes({folder.path});
            std::vector<NavMeshAgent*> agents;
            GameObject& level = patrol_level(s, agents);
            // Applied after the layout and before the first frame, so the surface meets the
            // changed level when it looks for its bake.
            c.change(s, level);
            s.run_seconds(kFrame);
            const NavMeshSurface& surface = NavScene::surface(level);
            ASSERT_TRUE(surface.built());
            // The null backend ignores the geometry, but its bake is keyed on it all the same.
            const bool unchanged = std::string(c.name) == "nothing";
            // The first case is the control: with nothing changed the bake must be used, which
            // shows that the other cases are refused for their change and not for some fault in
            // the set-up.
            EXPECT_EQ(surface.stats().baked, unchanged);
            EXPECT_EQ(s.world.log().count("nav: loaded the baked navigation mesh of Level:"), unchanged ? 1u : 0u);
            EXPECT_EQ(s.world.log().count("nav: building the navigation mesh of Level at run time: " +
                                          folder.file().string() + " was baked from other geometry or settings"),
                      unchanged ? 0u : 1u);
            // A stale bake costs a build but nothing else: the agent can be sent off in the same
            // way whether the mesh was loaded or built.
            EXPECT_TRUE(agents[0]->set_destination({10, 0, 0}));
        }
    }
}

// A damaged bake never gives a mesh: it is said, naming the file, and the mesh built at run time.
TEST(NavBake, ADamagedBakeIsSaidAndTheMeshBuilt) {
    using Bytes = std::string;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* said;
        bool rebake = false;  // the damage is to the mesh bytes, written again under a sound file hash
    };
    // The mesh bytes open with the grid (two i32) and the tile count, then per tile its grid
    // index, polygon count and size.
    const Case cases[] = {
        {"not a bake", [](Bytes& b) { b = "convoy"; }, "is not a file of baked navigation meshes"},
        {"empty", [](Bytes& b) { b.clear(); }, "is not a file of baked navigation meshes"},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 40); }, "entry 0 of the index is damaged"},
        {"a flipped byte", [](Bytes& b) { b[b.size() - 30] ^= 0x40; }, "its bytes do not match their hash"},
        {"a tile off the grid", [](Bytes& b) { b[12] = 99; }, "which is not in the grid or twice", true},
        {"a tile's polygon count", [](Bytes& b) { b[16] ^= 1; }, "tile 0,0 of the bake is damaged", true},
        {"a tile cut short", [](Bytes& b) { b.resize(b.size() - 8); }, "the bake ends early", true},
        {"bytes past the last tile", [](Bytes& b) { b += "xy"; }, "the bake has bytes past its last tile", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        bake_patrol_level(false, folder);
        // Damage to the mesh bytes alone would be stopped by the file's hash. Reading the entry,
        // damaging its data and writing it again gives the file a matching hash, so the loader
        // gets as far as its checks of the tiles themselves.
        if (c.rebake) {
            engine::NavBakeFile file;
            ASSERT_TRUE(file.open(folder.file()).is_ok());
            engine::NavBakedMesh mesh;
            // Path and key are carried over unchanged, so the entry is still found for this level
            // and the damaged data is what gets refused, not a missing or stale bake.
            mesh.path = file.entries()[0].path;
            mesh.key = file.entries()[0].key;
            ASSERT_TRUE(file.read(file.entries()[0], mesh.data).is_ok());
            Bytes bytes(mesh.data.begin(), mesh.data.end());
            // The offsets follow from the layout: two grid numbers and a tile count take 3 × 4 =
            // 12 bytes, so byte 12 starts the first tile's grid index and byte 16 its polygon
            // count.
            c.damage(bytes);
            mesh.data.assign(bytes.begin(), bytes.end());
            ASSERT_TRUE(engine::NavBakeFile::write(folder.file(), {mesh}).is_ok());
        } else {
            std::ifstream in(folder.file(), std::ios::binary);
            // The extra brackets round the first argument are needed; without them the line would
            // declare a function instead of reading the file.
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Closed before the same file is opened for writing below.
            in.close();
            c.damage(bytes);
            // Truncating matters for the cases that make the file shorter, as old bytes would
            // otherwise remain after the end. The stream is a temporary, so the file is written
            // and closed when the statement ends.
            std::ofstream(folder.file(), std::ios::binary | std::ios::trunc) << bytes;
        }
        NavScene s;
        s.world.system<engine::NavSystem>()->use_bakes({folder.path});
        std::vector<NavMeshAgent*> agents;
        GameObject& level = patrol_level(s, agents);
        s.run_seconds(kFrame);
        ASSERT_TRUE(NavScene::surface(level).built());
        EXPECT_FALSE(NavScene::surface(level).stats().baked);
        std::string said;
        // All log lines are joined so that the reason and the file's name may stand in any of
        // them, and so that a failure prints the whole log.
        for (const std::string& line : s.world.log().lines()) said += line + "\n";
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find(folder.file().string()), std::string::npos) << said;
        EXPECT_EQ(s.world.log().count("nav: built the navigation mesh of Level:"), 1u) << said;
        ASSERT_TRUE(agents[0]->set_destination({10, 0, 0}));
        s.run_seconds(8);
        // The tolerance is wider than elsewhere because agent 1 was given no destination and
        // stands at (10, 0, 1), a metre from the goal, where the arriving agent has to make room
        // for it.
        EXPECT_LT(flat_distance(agents[0]->transform().position(), {10, 0, 0}), 1.0);
    }
}

// Pinned to one CPU (taskset), the tile builds take one thread, not one per core of the machine.
TEST(NavBuild, CountsTheCpusTheProcessMayUse) {
    // Keeps the CPUs allowed at the start, both to restore them and as the expected count at the
    // end.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    // Looks for a CPU that is allowed, as number 0 need not be: a process limited to CPUs 4 and 5
    // gets 4 here.
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // The count is only stored here and compared after the full set is back. A failing check in
    // between would leave the rest of the test run on one CPU.
    const unsigned pinned = engine::usable_cpu_count();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(pinned, 1u);
    // Asked again after the restore, so the count must follow the current affinity and not be
    // remembered from the pinned call.
    EXPECT_EQ(engine::usable_cpu_count(), static_cast<unsigned>(CPU_COUNT(&all)));
}

}  // namespace
