// The animals of a herd on a real navigation mesh: destinations drawn from all but the route's
// last point, grazing on the 2nd, 6th ... destination and rearing with grazing on the 4th, 8th ...,
// death by anything but the ground or another animal, and a herd that pause freezes.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/level_objects/zebra_controller_script.h"
#include "stub_level.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Clip lengths in seconds; the expected busy times in the first test are built from them, so they
// must match the clips.
constexpr double kGrazeEnd = 2.5;  // the animal controller's third clip
constexpr double kRear = 1.5;      // and its fourth

// The path text is spliced in unquoted, so it must itself be a JSON array. The three loose bodies
// have the same box and mass and differ in tag: Rock has none, Mud is Terrain, Foal is Animals, so
// a test picks the kind of collision by name. They start away from the route so that nothing
// touches the animal before a test moves them.
std::string herd_scene(const std::string& path) {
    return R"({"objects": [
        {"name": "Game_Manager", "components": [{"type": "StubLevel"}]},
        {"name": "Level", "components": [{"type": "NavMeshSurface", "size": [80, 20, 80], "cellSize": 0.4}],
         "children": [
            {"name": "Ground", "tag": "Terrain", "components": [{"type": "GroundCollider"}]},
            {"name": "A", "position": [-6, 0, 0]},
            {"name": "B", "position": [6, 0, 0]},
            {"name": "C", "position": [0, 0, 6]},
            {"name": "Rest", "position": [0, 0, -30]},
            {"name": "Zebra", "tag": "Animals", "position": [0, 0, 0],
             "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                            {"type": "BoxCollider", "size": [0.8, 1.4, 2], "center": [0, 0.9, 0]},
                            {"type": "NavMeshAgent", "speed": 3, "radius": 0.5},
                            {"type": "Animator", "controller": "animal"},
                            {"type": "AudioSource", "playOnAwake": false},
                            {"type": "ZebraControllerScript", "path": )" + path + R"(,
                             "audios": ["animal_call", "horn"], "deathSound": "animal_death"}]}]},
        {"name": "Rock", "position": [0, 40, 30], "components": [{"type": "Rigidbody", "mass": 200}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Mud", "tag": "Terrain", "position": [4, 40, 30], "components": [{"type": "Rigidbody", "mass": 200}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Foal", "tag": "Animals", "position": [8, 40, 30], "components": [{"type": "Rigidbody", "mass": 200}, {"type": "BoxCollider", "size": [1, 1, 1]}]}
    ]})";
}

// Rest comes last and so has index 3, the index the drawing test looks for.
const char* kRoute = R"(["Level/A", "Level/B", "Level/C", "Level/Rest"])";

// Loads the scene and runs one frame, so a test begins with the scripts already started. A failed
// load is recorded with EXPECT because a fatal ASSERT cannot be used in a constructor. The
// accessors look the animal up again on each call and dereference the component unchecked, so they
// need a loaded scene.
struct Herd : LevelSandbox {
    explicit Herd(const std::string& path = kRoute) {
        engine::Status s = load_level(herd_scene(path));
        EXPECT_TRUE(s) << s.message();
        frames(1);
    }
    ZebraControllerScript& zebra() { return *at("Level/Zebra").get_component<ZebraControllerScript>(); }
    engine::NavMeshAgent& agent() { return *at("Level/Zebra").get_component<engine::NavMeshAgent>(); }
    engine::Animator& anim() { return *at("Level/Zebra").get_component<engine::Animator>(); }
    Vec3 where() { return at("Level/Zebra").transform().position(); }
    // Lets a body fall onto the animal from just above its back.
    void drop_on(const char* name) {
        // The spot is taken from where the animal is now, as it may have walked on. Its box
        // reaches 0.9 + 0.7 = 1.6 above its position and the body's underside is at 2.2 - 0.5 =
        // 1.7, so the fall is only 0.1 and the 40 frames leave ample time for contact.
        Vec3 p = where();
        at(name).transform().set_position({p.x, p.y + 2.2, p.z});
        frames(40);
    }
};

// What the animal does as each destination is chosen, and for how long it stays busy.
struct Choice {
    // Running number of the destination, from 1; the grazing and rearing rules are tested on it
    // with modulo.
    int pos;
    bool eating, rearing;
    double busy;  // game seconds until it may choose again (0: walks straight on)
};

TEST(Herd, GrazesOnTheSecondAndRearsWithGrazingOnTheFourthDestinationAndNeverDrawsTheRestingPoint) {
    Herd h;
    std::vector<Choice> seen;
    std::set<int> drawn;
    int last_pos = 0;
    // Negative means no busy spell is being timed.
    double busy_since = -1;
    // Stops at the fifth choice, or after 120 s so that an animal that is stuck fails the size
    // check instead of hanging the test.
    for (int f = 0; f < 60 * 120 && seen.size() < 5; ++f) {
        h.frames(1);
        ZebraControllerScript& z = h.zebra();
        // Must come before the check for a new destination: if the animal becomes free and chooses
        // again within one frame, the time still goes to the choice that caused the spell, not to
        // the new one.
        if (busy_since >= 0 && !z.istrue) {
            seen.back().busy = h.world.time().time() - busy_since;
            busy_since = -1;
        }
        if (z.pos == last_pos) continue;
        last_pos = z.pos;
        drawn.insert(z.nextPosIndex);
        // The flags are read in the frame the choice is made. Busy stays 0 unless a spell is timed
        // later.
        seen.push_back({z.pos, h.anim().get_bool("Eating"), h.anim().get_bool("Rearing"), 0});
        if (z.istrue) {
            EXPECT_EQ(h.agent().speed, 0);
            busy_since = h.world.time().time();
        }
    }
    // Later choices overlap: the 4th destination's grazing may still run when the 6th begins.
    ASSERT_EQ(seen.size(), 5u);
    for (const Choice& c : seen) {
        SCOPED_TRACE(c.pos);
        const bool grazes = c.pos % 2 == 0;
        EXPECT_EQ(c.eating, grazes);
        EXPECT_EQ(c.rearing, c.pos % 4 == 0);
        // Grazing alone: 3 s, a frame and the grazing-end clip; with rearing, the rearing's two halves end it first.
        const double busy = !grazes ? 0 : c.pos % 4 == 0 ? 2 * kRear : 3 + kGrazeEnd;
        if (c.pos < 5) {
            EXPECT_NEAR(c.busy, busy, 0.05);
        }
    }
    EXPECT_EQ(drawn.count(3), 0u) << "the resting point was drawn";
}

// Leaving out the last point would leave a one-point route with nothing to draw from, and a
// two-point route with index 0 alone; both must give index 0.
TEST(Herd, OneAndTwoPointRoutesAlwaysDrawTheFirstPoint) {
    for (const char* path : {R"(["Level/A"])", R"(["Level/A", "Level/B"])"}) {
        SCOPED_TRACE(path);
        Herd h(path);
        int choices = 0;
        for (int f = 0; f < 60 * 30; ++f) {
            const int before = h.zebra().pos;
            h.frames(1);
            if (h.zebra().pos == before) continue;
            ++choices;
            EXPECT_EQ(h.zebra().nextPosIndex, 0);
        }
        // Without a minimum, an animal that never chose would pass the loop unchecked.
        EXPECT_GE(choices, 3);
        EXPECT_LT(Vec3::distance(h.where(), h.at("Level/A").transform().position()), 1.5);
    }
}

TEST(Herd, GroundAndAnimalsDoNotKillOtherBodiesDoOnceAndTheFailureFollowsOneSecondLater) {
    Herd h;
    h.frames(30);
    h.drop_on("Mud");
    h.drop_on("Foal");
    EXPECT_FALSE(h.zebra().isdied);
    EXPECT_TRUE(h.level().live);

    // Same height as drop_on, but without its fixed 40 frames: the loop below steps singly so that
    // t0 is the time of the very frame in which the level stopped.
    h.at("Rock").transform().set_position(h.where() + Vec3{0, 2.2, 0});
    while (h.level().live && h.world.time().time() < 30) h.frames(1);
    const double t0 = h.world.time().time();
    EXPECT_TRUE(h.zebra().isdied);
    EXPECT_FALSE(h.zebra().enabled());
    // The animator is given one more frame before its state is read.
    h.frames(1);
    EXPECT_TRUE(h.anim().is_in_state("Death"));
    EXPECT_EQ(h.agent().speed, 0);
    auto& sound = *h.at("Level/Zebra").get_component<engine::AudioSource>();
    EXPECT_EQ(sound.clip.get()->name, "animal_death");
    EXPECT_TRUE(sound.is_playing());
    h.run_to(t0 + 1 - 0.05);
    EXPECT_TRUE(h.level().failures.empty());
    // Running two seconds past the expected moment gives a repeated failure time to show up, so a
    // count of 1 means it was reported once.
    h.run_to(t0 + 3);
    ASSERT_EQ(h.level().failures.size(), 1u);
    EXPECT_EQ(h.level().failures[0].first, FailureReason::AnimalKilled);
    // The second member is the time of the report; 0.02 is slightly more than one frame.
    EXPECT_NEAR(h.level().failures[0].second, t0 + 1, 0.02);
}

TEST(Herd, CollisionWhileTheLevelIsStoppedLeavesTheAnimalWalking) {
    Herd h;
    // Cleared before the rock falls, so the collision meets a level that is already stopped.
    h.level().live = false;
    h.frames(30);
    h.drop_on("Rock");
    EXPECT_FALSE(h.zebra().isdied);
    EXPECT_TRUE(h.zebra().enabled());
    const int pos = h.zebra().pos;
    h.run_to(h.world.time().time() + 20);
    EXPECT_GT(h.zebra().pos, pos);
    EXPECT_TRUE(h.level().failures.empty());
}

TEST(Herd, PauseFreezesTheAnimalAndItsGrazing) {
    Herd h;
    while (!h.zebra().istrue) h.frames(1);  // grazing on its second destination
    // 1200 frames at this scale are 20 * 0.0001 = 0.002 game seconds. Even at its walking speed of
    // 3 the animal would cover just 0.006, below the 0.01 allowed.
    h.world.time().set_time_scale(0.0001);
    const Vec3 p = h.where();
    const int pos = h.zebra().pos;
    h.frames(60 * 20);
    EXPECT_LT(Vec3::distance(h.where(), p), 0.01);
    EXPECT_TRUE(h.zebra().istrue);
    EXPECT_EQ(h.zebra().pos, pos);
    h.world.time().set_time_scale(1);
    // 8 s outlasts the 5.5 s of grazing, however little of it had passed before the pause.
    h.run_to(h.world.time().time() + 8);
    EXPECT_FALSE(h.zebra().istrue);
}

}  // namespace
}  // namespace convoy_test
