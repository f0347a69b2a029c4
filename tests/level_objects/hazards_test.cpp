// The hazards that end a level (mines, the cargo guard) and the scenery that reacts to the truck
// (launcher, explosion image, ambient sound, barrier gate), each on a small scene with real
// physics triggers and collisions and a stand-in level that writes down its failures.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_emitter.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_objects/assests_script.h"
#include "game/level_objects/barierr_script.h"
#include "game/level_objects/blast_effect.h"
#include "game/level_objects/mines_script.h"
#include "game/level_objects/missile_fire_scirpt.h"
#include "stub_level.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Vec3;

// The tests load small JSON scenes and set things off by moving a kinematic body, dropping a loose
// one or activating an object. Deadlines are counted in game time from that moment, and many
// events are checked just before and just after they are due. The mine and cargo fixtures share a
// StubLevel: its live flag drops when a hazard fires, and its failures list keeps the reason and
// game time of each call. The blast and scenery tests need no level and run in the plain Sandbox.
constexpr double kArming = 1.5;  // mine_arming's length
constexpr double kHalfFrame = 0.5 / 60;

// A truck stand-in: a kinematic root tagged "PlayerCar" with a "Player" body, both camera mounts
// (mount_child puts a marker under one, as the camera's riding there would) and eight sound objects.
std::string truck_json(const std::string& hood_kids = "[]", const std::string& wheel_kids = "[]") {
    std::string sounds;
    // Child order counts here: the mine test expects children 0 to 6 to be switched off by the
    // blast and child 7 to stay on.
    for (int i = 0; i < 8; ++i) {
        sounds += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                  R"(", "components": [{"type": "AudioSource", "playOnAwake": false}]})";
    }
    // The collider is on a child tagged Player, while the Rigidbody and the PlayerCar tag are on
    // the root, so what touches a trigger is not the truck's root object. The start at z -30 keeps
    // it clear of a mine at the origin.
    return R"({"name": "Truck", "tag": "PlayerCar", "position": [0, 0, -30],
        "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 9000},
                       {"type": "VehicleController"}],
        "children": [
            {"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider", "size": [2, 2, 4], "center": [0, 1.5, 0]}]},
            {"name": "HoodCam", "components": [{"type": "HoodCameraMount"}], "children": )" + hood_kids + R"(},
            {"name": "WheelCam", "components": [{"type": "WheelCameraMount"}], "children": )" + wheel_kids + R"(},
            {"name": "All Audio Sources", "children": [)" + sounds + R"(]}]})";
}

// The 30 degree yaw lets a test see that the blast takes over the mine's rotation. The box spans y
// 0 to 1 and the truck's body 0.5 to 2.5, so they overlap once the truck stands here.
std::string mine_json(const char* name, double x) {
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "rotation": [0, 30, 0],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]},
                       {"type": "AudioSource", "playOnAwake": false},
                       {"type": "MinesScript", "audio1": "mine_arming", "audio2": "blast", "explosion1": "Blast"}]})";
}

// Blast is an inactive template far off at (100, 0, 100), so a copy found at the mine must have
// been placed there. The second mine, at x 0.5, is near enough for a truck at the origin to
// overlap both boxes.
std::string minefield(const std::string& truck, bool two_mines, const char* camera_mode = "Follow") {
    return R"({"objects": [
        {"name": "Game_Manager", "components": [{"type": "StubLevel", "truck": "Truck"}]},
        {"name": "Cam", "components": [{"type": "DrivingCamera", "enabled": false, "cameraMode": ")" + std::string(camera_mode) + R"("}]},
        {"name": "Blast", "active": false, "position": [100, 0, 100]},
        )" + mine_json("Mine", 0) + (two_mines ? "," + mine_json("Mine2", 0.5) : "") + "," + truck + "]}";
}

struct Minefield : LevelSandbox {
    explicit Minefield(const std::string& scene) {
        engine::Status s = load_level(scene);
        EXPECT_TRUE(s) << s.message();
        frames(2);
    }
    GameObject& truck() { return at("Truck"); }
    engine::Rigidbody& body() { return *truck().get_component<engine::Rigidbody>(); }
    engine::AudioSource& mine_sound(const char* mine = "Mine") { return *at(mine).get_component<engine::AudioSource>(); }
    // Counts the active copies. The template is named plain Blast, so it is never counted.
    int blasts() {
        int n = 0;
        world.for_each_object([&](GameObject& o) { n += o.name() == "Blast(Clone)" && o.active_in_hierarchy(); });
        return n;
    }
    // Drives the truck onto the mines; the game time at the frame the touch came in.
    double touch() {
        // The body is moved at once, but the contact is reported only by a later physics step, so
        // up to ten frames are allowed. Stopping at the first frame with live false makes the
        // returned time a start for the later deadlines, accurate to a frame. The level must be
        // live beforehand, or the loop runs no frame at all.
        truck().transform().set_position({0, 0, 0});
        for (int i = 0; i < 10 && level().live; ++i) frames(1);
        EXPECT_FALSE(level().live) << "the mine never noticed the truck";
        return world.time().time();
    }
};

// Counted from the touch, the blast is due at 1.5 s, the failure at 3.5 s and the landing mass at
// 5 s, all in game time.
TEST(Mine, SlowMotionThenTheBlastAfterTheArmingClipThenTheFailureTwoSecondsLaterThenTheLandingMass) {
    Minefield m(minefield(truck_json(), false));
    const double real0 = m.world.time().unscaled_time();
    const double t0 = m.touch();
    EXPECT_EQ(m.world.time().time_scale(), MinesScript::kSlowMotion);
    EXPECT_EQ(m.mine_sound().clip.get()->name, "mine_arming");
    EXPECT_TRUE(m.mine_sound().is_playing());

    m.run_to(t0 + kArming - 0.05);
    EXPECT_EQ(m.blasts(), 0);
    EXPECT_EQ(m.body().mass, 9000);
    m.run_to(t0 + kArming + kHalfFrame);
    ASSERT_EQ(m.blasts(), 1);
    GameObject* blast = m.world.find("Blast(Clone)");
    // The copy must have the mine's position and yaw, not the template's. The angle gets a looser
    // tolerance because it is converted from a rotation back to Euler angles.
    EXPECT_LT(Vec3::distance(blast->transform().position(), m.at("Mine").transform().position()), 1e-6);
    EXPECT_NEAR(blast->transform().euler_angles().y, 30, 1e-3);
    EXPECT_EQ(m.mine_sound().clip.get()->name, "blast");
    EXPECT_EQ(m.body().mass, MinesScript::kBlastMass);
    EXPECT_FALSE(m.truck().get_component<engine::VehicleController>()->enabled());
    GameObject& sounds = m.at("Truck/All Audio Sources");
    for (std::size_t i = 0; i < 7; ++i) EXPECT_FALSE(sounds.child(i)->active_self()) << i;
    EXPECT_TRUE(sounds.child(7)->active_self());

    m.run_to(t0 + kArming + 2 - 0.05);
    EXPECT_TRUE(m.level().failures.empty());
    m.run_to(t0 + kArming + 2 + kHalfFrame);
    ASSERT_EQ(m.level().failures.size(), 1u);
    EXPECT_EQ(m.level().failures[0].first, FailureReason::Mine);
    EXPECT_NEAR(m.level().failures[0].second, t0 + kArming + 2, 0.02);
    // Game time at half speed: 3.5 s of it took about 7 real seconds.
    EXPECT_NEAR(m.world.time().unscaled_time() - real0, 7, 0.1);

    m.run_to(t0 + kArming + 3.5 - 0.05);
    EXPECT_EQ(m.body().mass, MinesScript::kBlastMass);
    m.run_to(t0 + kArming + 3.5 + kHalfFrame);
    EXPECT_EQ(m.body().mass, MinesScript::kLandedMass);
    // Running on to 10 s, twice the length of the sequence, shows that neither the blast nor the
    // failure comes again.
    m.run_to(t0 + 10);
    EXPECT_EQ(m.level().failures.size(), 1u);
    EXPECT_EQ(m.blasts(), 1);
}

// The blast is watched from outside the cab: the hood view advances twice, the wheel view once,
// the chase view not at all.
TEST(Mine, CameraLeavesTheHoodAndWheelViews) {
    // The marker child and the starting mode have to agree in each case, since the marker stands
    // for the camera sitting in that mount. Two steps from Hood and one from Wheel both end at
    // Top, so the camera's order is Hood, Wheel, Top.
    struct Case {
        const char* name;
        std::string hood, wheel;
        const char* mode_before;
        engine::DrivingCameraMode mode_after;
    };
    const std::string marker = R"([{"name": "Marker"}])";
    const Case cases[] = {
        {"hood", marker, "[]", "Hood", engine::DrivingCameraMode::Top},
        {"wheel", "[]", marker, "Wheel", engine::DrivingCameraMode::Top},
        {"chase", "[]", "[]", "Follow", engine::DrivingCameraMode::Follow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Minefield m(minefield(truck_json(c.hood, c.wheel), false, c.mode_before));
        m.touch();
        // Nothing is waited for after the touch, so the view has to change in that same frame, 1.5
        // s before the blast.
        EXPECT_EQ(m.at("Cam").get_component<engine::DrivingCamera>()->mode(), c.mode_after);
    }
}

TEST(Mine, SecondMineInTheSameStepAndMinesAfterTheLevelStoppedDoNothing) {
    {
        Minefield m(minefield(truck_json(), true));
        const double t0 = m.touch();
        // Exactly one of the two sounds may play. Which one is left open, so the test doesn't
        // depend on the order in which a physics step reports two triggers.
        EXPECT_NE(m.mine_sound("Mine").is_playing(), m.mine_sound("Mine2").is_playing());
        m.run_to(t0 + 8);
        EXPECT_EQ(m.blasts(), 1);
        EXPECT_EQ(m.level().failures.size(), 1u);
    }
    {
        Minefield m(minefield(truck_json(), false));
        // live is cleared before the truck moves, and touch() isn't used because it expects live
        // to drop. With the time scale still 1, the 240 frames are 4 s, longer than the 3.5 s from
        // touch to failure.
        m.level().live = false;
        m.truck().transform().set_position({0, 0, 0});
        m.frames(240);
        EXPECT_EQ(m.world.time().time_scale(), 1);
        EXPECT_FALSE(m.mine_sound().is_playing());
        EXPECT_EQ(m.blasts(), 0);
        EXPECT_EQ(m.body().mass, 9000);
        EXPECT_TRUE(m.level().failures.empty());
    }
}

// A blast's emitters: a burst of half of each one's budget as it shows, then a stream that stops
// in time for its last particle to be gone when the blast is over; a looping burst keeps on.
TEST(Blast, BurstsThenStreamsUntilItsLastParticlesCanBeGoneByTheEnd) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Sandbox box;
        engine::Status s = box.load(R"({"objects": [{"name": "Blast", "active": false,
            "components": [{"type": "BlastEffect", "duration": 2, "loop": )" + std::string(loop ? "true" : "false") + R"(}],
            "children": [
                {"name": "Flare", "components": [{"type": "ParticleEmitter", "rateOverTime": 0, "lifetime": 0.3, "maxParticles": 10}]},
                {"name": "Blaze", "components": [{"type": "ParticleEmitter", "rateOverTime": 20, "lifetime": 0.5, "maxParticles": 40}]},
                {"name": "Fire", "components": [{"type": "Light", "lightType": "Point"}]}]}]})");
        ASSERT_TRUE(s) << s.message();
        box.frames(1);
        GameObject& blast = box.at("Blast");
        auto* flare = box.at("Blast/Flare").get_component<engine::ParticleEmitter>();
        auto* blaze = box.at("Blast/Blaze").get_component<engine::ParticleEmitter>();
        const double t0 = box.world.time().time();
        blast.set_active(true);
        // The bursts exist as soon as set_active returns, before a frame has run: half of 10 is 5,
        // half of 40 is 20.
        EXPECT_EQ(flare->particles().size(), 5u);
        EXPECT_EQ(blaze->particles().size(), 20u);

        // With a duration of 2 s and a lifetime of 0.5 s the stream has to stop at 1.5 s, so 1.4
        // and 1.6 fall on either side. The flare has a rate of 0 and its burst lives 0.3 s, so it
        // is empty by now.
        box.run_to(t0 + 1.4);
        EXPECT_TRUE(blaze->emitting);
        EXPECT_TRUE(flare->particles().empty()) << "the flash has no stream";
        box.run_to(t0 + 1.6);
        EXPECT_EQ(blaze->emitting, loop);
        // A particle born at 1.5 s is gone by 2.0 s, so the single blast is empty here and has
        // disabled its own component, while the looping one still streams.
        box.run_to(t0 + 2.1);
        EXPECT_EQ(blaze->particles().empty(), !loop);
        EXPECT_EQ(box.at("Blast/Fire").active_self(), loop) << "the fire's light goes out with it";
        EXPECT_EQ(blast.get_component<BlastEffect>()->enabled(), loop);
    }
}

// ---- the cargo guard ----

std::string guarded_scene() {
    // The rail is 40 wide with its top at y 1, so the bodies at x -10, 0 and 10 land on it side by
    // side. They start 30 up to stay clear of it until drop() brings one down. The crate has no
    // Assests tag and serves as the harmless case.
    return R"({"objects": [
        {"name": "Game_Manager", "components": [{"type": "StubLevel", "truck": "Truck"}]},
        {"name": "Cam", "components": [{"type": "DrivingCamera"}]},
        {"name": "Panel", "active": false},
        {"name": "Rail", "components": [{"type": "BoxCollider", "size": [40, 1, 4], "center": [0, 0.5, 0]},
                                        {"type": "AssestsScript", "gameOverPanel": "Panel", "rccMainCamera": "Cam"}]},
        {"name": "Truck", "tag": "PlayerCar", "position": [0, 0, 50], "components": [{"type": "VehicleController"}]},
        {"name": "Cargo1", "tag": "Assests", "position": [-10, 30, 0], "components": [{"type": "Rigidbody", "mass": 1300}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Cargo2", "tag": "Assests", "position": [10, 30, 0], "components": [{"type": "Rigidbody", "mass": 1300}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Crate", "position": [0, 30, 0], "components": [{"type": "Rigidbody", "mass": 100}, {"type": "BoxCollider", "size": [1, 1, 1]}]}
    ]})";
}

struct GuardedRail : LevelSandbox {
    GuardedRail() {
        engine::Status s = load_level(guarded_scene());
        EXPECT_TRUE(s) << s.message();
        frames(2);
    }
    // Lets a body fall from just above the rail; the game time it landed at.
    double drop(const char* name) {
        GameObject& o = at(name);
        Vec3 p = o.transform().position();
        // The box is 1 high, so its underside starts at 1.1, just 0.1 above the rail.
        o.transform().set_position({p.x, 1.6, p.z});
        // In a live level the loop ends in the frame of the strike. If nothing stops the level, or
        // it was stopped already, all 30 frames run and the returned time is simply that of the
        // last one.
        const bool was_live = level().live;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            if (was_live && !level().live) break;
        }
        return world.time().time();
    }
};

TEST(CargoGuard, CargoStrikingItFailsOnceOneSecondLaterAndTakesTheControlsAway) {
    GuardedRail g;
    g.drop("Crate");
    EXPECT_TRUE(g.level().live);
    const double t0 = g.drop("Cargo1");
    EXPECT_FALSE(g.level().live);
    EXPECT_FALSE(g.at("Cam").get_component<engine::DrivingCamera>()->enabled());
    EXPECT_FALSE(g.at("Truck").get_component<engine::VehicleController>()->enabled());
    // This strike falls inside the first one's 1 s wait. The failure still comes at t0 + 1 and
    // only once, so a later strike neither restarts the wait nor adds a call.
    g.drop("Cargo2");  // half a second later
    g.run_to(t0 + 1 - 0.05);
    EXPECT_TRUE(g.level().failures.empty());
    g.run_to(t0 + 3);
    ASSERT_EQ(g.level().failures.size(), 1u);
    EXPECT_EQ(g.level().failures[0].first, FailureReason::CargoStruck);
    EXPECT_NEAR(g.level().failures[0].second, t0 + 1, 0.02);
}

TEST(CargoGuard, NoFailureCallWhenTheFailurePanelIsAlreadyUpAndNothingWhileTheLevelIsStopped) {
    {
        GuardedRail g;
        const double t0 = g.drop("Cargo1");
        // The panel goes up after the strike but during the wait, so the guard has to look at it
        // when the wait ends.
        g.at("Panel").set_active(true);
        g.run_to(t0 + 3);
        EXPECT_TRUE(g.level().failures.empty());
    }
    {
        GuardedRail g;
        g.level().live = false;
        const double t0 = g.drop("Cargo1");
        g.run_to(t0 + 3);
        EXPECT_TRUE(g.level().failures.empty());
        EXPECT_TRUE(g.at("Cam").get_component<engine::DrivingCamera>()->enabled());
        EXPECT_TRUE(g.at("Truck").get_component<engine::VehicleController>()->enabled());
    }
}

// ---- scenery that reacts to the truck ----

std::string scenery_scene() {
    // The zones stand 40 apart and are 4 wide, so a body put at one touches no other. The two
    // looping sources are disabled but set to play on awake, so enabling one is enough to start
    // it. The cart has the same box as the truck but no tags.
    return R"({"objects": [
        {"name": "Launcher", "position": [0, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4], "center": [0, 2, 0]},
                        {"type": "AudioSource", "enabled": false, "clip": "missile_warning", "loop": true, "playOnAwake": true},
                        {"type": "MissileFireScirpt", "missile": "Missile", "fire": "missile_launch"}]},
        {"name": "Missile", "position": [0, 5, 0], "rotation": [0, 90, 0]},
        {"name": "Image", "active": false},
        {"name": "ImageZone", "position": [40, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4], "center": [0, 2, 0]},
                        {"type": "ExplosionScript", "exploImg": "Image"}]},
        {"name": "Ambience", "position": [80, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4], "center": [0, 2, 0]},
                        {"type": "AudioSource", "enabled": false, "clip": "camp_ambience", "loop": true, "playOnAwake": true},
                        {"type": "MilitarySoundEffects", "audiosoce": "Ambience"}]},
        {"name": "Gate", "position": [120, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4], "center": [0, 2, 0]},
                        {"type": "Animator", "controller": "barrier_gate"},
                        {"type": "barierrScript", "anim": "Gate"}]},
        {"name": "Truck", "tag": "PlayerCar", "position": [0, 0, -50],
         "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
         "children": [{"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0]}]}]},
        {"name": "Cart", "position": [0, 0, 50],
         "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0]}]}
    ]})";
}

struct Scenery : Sandbox {
    Scenery() {
        engine::Status s = load(scenery_scene());
        EXPECT_TRUE(s) << s.message();
        frames(2);
    }
    // z is 0 to enter a zone and 50 or -50 to leave it. The three frames give a physics step time
    // to report the entry or exit.
    void put(const char* body, double x, double z = 0) {
        at(body).transform().set_position({x, 0, z});
        frames(3);
    }
    engine::AudioSource& launcher_sound() { return *at("Launcher").get_component<engine::AudioSource>(); }
};

TEST(Launcher, WarnsThenFliesAlongItsForwardWhileTheLaunchClipPlaysAndIsRemovedTheFrameAfter) {
    Scenery s;
    s.put("Cart", 0);  // not the truck
    EXPECT_FALSE(s.launcher_sound().enabled());
    s.put("Truck", 0);
    EXPECT_TRUE(s.launcher_sound().enabled());
    EXPECT_TRUE(s.launcher_sound().is_playing());
    const double t0 = s.world.time().time();
    auto& launcher = *s.at("Launcher").get_component<MissileFireScirpt>();
    s.run_to(t0 + 2 - 0.1);  // missile_warning lasts 2 s
    EXPECT_FALSE(launcher.fireMissile);
    s.run_to(t0 + 2 + 0.1);
    ASSERT_TRUE(launcher.fireMissile);
    EXPECT_EQ(s.launcher_sound().clip.get()->name, "missile_launch");
    // Looping has to be off for the launch clip, or is_playing() would stay true and the wait for
    // its end further down would never finish.
    EXPECT_FALSE(s.launcher_sound().loop);
    engine::Ref<GameObject> missile = s.world.find("Missile");
    const Vec3 p0 = missile->transform().position();
    // 60 frames are about 1 s, so 20 m/s gives about 20 m; the 0.5 covers a frame more or less,
    // which is 0.33 m.
    s.frames(60);
    const Vec3 p1 = missile->transform().position();
    EXPECT_NEAR(p1.x - p0.x, 20, 0.5);  // yaw 90: along +x at 20 m/s
    EXPECT_NEAR(p1.z - p0.z, 0, 1e-6);
    while (s.launcher_sound().is_playing()) {
        ASSERT_TRUE(missile) << "removed while its clip still played";
        s.frames(1);
    }
    EXPECT_TRUE(missile);  // the clip ended in this frame's sound update
    s.frames(1);
    EXPECT_FALSE(missile);
    EXPECT_FALSE(launcher.enabled());
}

TEST(Scenery, ExplosionImageWhileTheTruckIsInsideAmbienceOnceForGoodGateOnAnyBody) {
    Scenery s;
    s.put("Cart", 40);
    EXPECT_FALSE(s.at("Image").active_self());
    s.put("Truck", 40);
    EXPECT_TRUE(s.at("Image").active_self());
    // The cart is still inside, yet the truck's leaving alone hides the image.
    s.put("Truck", 40, -50);
    EXPECT_FALSE(s.at("Image").active_self());

    auto& ambience = *s.at("Ambience").get_component<engine::AudioSource>();
    s.put("Cart", 80);
    EXPECT_FALSE(ambience.enabled());
    s.put("Truck", 80);
    EXPECT_TRUE(ambience.enabled());
    EXPECT_TRUE(ambience.is_playing());
    s.put("Truck", 80, -50);
    EXPECT_TRUE(ambience.enabled());

    auto& anim = *s.at("Gate").get_component<engine::Animator>();
    s.put("Cart", 120);
    EXPECT_TRUE(anim.get_bool("Enter"));
    EXPECT_TRUE(anim.is_in_state("Raise"));
    s.put("Cart", 120, 50);
    EXPECT_TRUE(anim.get_bool("Enter"));  // leaving does nothing
    // Exit is set by hand first, because the check that it ends false would otherwise pass without
    // anything having cleared it.
    anim.set_bool("Exit", true);
    s.at("Gate").get_component<barierrScript>()->ll();
    EXPECT_FALSE(anim.get_bool("Enter"));
    EXPECT_FALSE(anim.get_bool("Exit"));
}

}  // namespace
}  // namespace convoy_test
