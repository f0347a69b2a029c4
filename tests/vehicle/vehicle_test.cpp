// The vehicle package on real physics: a 9 t six-wheeled truck built in code on a ground plane,
// driven through its on-screen pedals at 60 frames a second. Engine, gears, brakes, the
// standstill hold, steering, pedals that stay dead when the game disables them, the driving
// camera's views and mounts, and the dashboard buttons the game extends by subclassing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_factory.h"
#include "engine/physics/ground_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "engine/vehicle/dashboard_button.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/hood_camera_mount.h"
#include "engine/vehicle/mobile_buttons.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_inputs.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/vehicle_types.h"
#include "engine/vehicle/wheel_camera_mount.h"
#include "tests/support/six_wheel_truck.h"

namespace convoy_test {
namespace {

using engine::DashboardButton;
using engine::DashboardButtonType;
using engine::DrivingCamera;
using engine::DrivingCameraMode;
using engine::GameObject;
using engine::PedalInput;
using engine::PedalKind;
using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;
using engine::VehicleController;
using engine::World;

// The fixed step of the simulation loop. run() turns seconds into a whole number of these steps,
// so run(kFrame) advances the world by exactly one frame.
constexpr double kFrame = 1.0 / 60;

// ---- the truck ----

struct Truck {
    // The members are borrowed pointers into a World, so a Truck must not be used after
    // w.destroy(*t.root). The two mounts are children of the root and go with it.
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    VehicleController* controller = nullptr;
    GameObject* hood_mount = nullptr;
    GameObject* wheel_mount = nullptr;
};

// The shared six-wheel truck, with the hood and wheel camera mounts the camera tests ride on.
Truck build_truck(World& w, const std::string& name, const Vec3& at, const Quat& rotation = Quat::identity()) {
    const SixWheelTruck built = build_six_wheel_truck(w, name, at, rotation);
    // Aggregate initialisation fills the first three members in declaration order and leaves both
    // mounts null until they are created below. Reordering the struct's members would break this
    // line.
    Truck t{built.root, built.body, built.controller};
    t.hood_mount = &w.create_object("HoodCam", t.root);
    // Mount positions are local to the root, so the mounts travel and tilt with the truck. For an
    // unrotated truck at (0, 0.1, 40) the hood mount stands at (0, 2.9, 43.6).
    t.hood_mount->transform().set_local_position({0, 2.8, 3.6});
    t.hood_mount->add_component<engine::HoodCameraMount>();
    t.wheel_mount = &w.create_object("WheelCam", t.root);
    t.wheel_mount->transform().set_local_position({1.5, 0.8, 2.0});
    t.wheel_mount->add_component<engine::WheelCameraMount>();
    return t;
}

// Compass heading from the forward vector: 0 along +z, 90 along +x, -90 along -x. The result jumps
// between 180 and -180 when facing -z, so a caller that adds up turns has to unwrap the
// differences.
double heading_degrees(const GameObject& o) {
    const Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * 180 / 3.14159265358979;
}

// Google Test builds a new fixture, and so a new world, for each test, but the cases looped over
// inside one test share that world. Such loops therefore release the pedals and destroy the truck
// before the next case. No ground exists until a test asks for it.
class VehicleWorld : public testing::Test {
protected:
    VehicleWorld() {
        // Physics goes in first because install_vehicle refuses a world without it, as
        // InstallNeedsPhysics checks. The checks are EXPECT rather than ASSERT because a fatal
        // assertion returns from the function, which a constructor does not allow.
        EXPECT_TRUE(engine::install_physics(w, engine::make_bullet_backend()));
        engine::register_ui_types(w.types());
        EXPECT_TRUE(engine::install_vehicle(w));
        settings = engine::vehicle_settings(w);
        GameObject& controls = w.create_object("Controls");
        // The order here must match the numeric values of PedalKind, since pedal() uses the kind
        // itself as an index into the vector filled from this list.
        const PedalKind kinds[] = {PedalKind::Throttle, PedalKind::Brake, PedalKind::SteerLeft, PedalKind::SteerRight,
                                   PedalKind::Handbrake};
        for (PedalKind k : kinds) {
            GameObject& o = w.create_object("Pedal" + std::to_string(static_cast<int>(k)), &controls);
            pedals.push_back(o.add_component<PedalInput>());
            pedals.back()->pedal = k;
        }
    }

    // Works for the kinds listed in the constructor; there is no bounds check for another value.
    PedalInput& pedal(PedalKind k) { return *pedals[static_cast<std::size_t>(k)]; }

    // A positive slope rises towards +z, so a truck tilted to match faces uphill; a negative one
    // makes it face downhill. The object's name matters: tests that rebuild the ground find it as
    // "Ground" to destroy it.
    void ground(double slope_degrees = 0) {
        GameObject& g = w.create_object("Ground");
        g.transform().set_rotation(Quat::euler(-slope_degrees, 0, 0));
        g.add_component<engine::GroundCollider>();
    }

    // Frames of 1/60 s until `seconds` have passed or `until` holds; returns the time taken.
    double run(double seconds, const std::function<bool()>& until = {}) {
        // Rounding rather than truncating keeps a quotient such as 89.9999 from losing a frame:
        // run(1.5) is 90 frames. A duration under half a frame rounds to none.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 1; i <= frames; ++i) {
            w.frame(kFrame);
            // The condition is tested after the frame, so the state it saw is still current when
            // run() returns, and the shortest possible answer is one frame. An empty function
            // converts to false and is not called.
            if (until && until()) return i * kFrame;
        }
        // Running out of time gives back the full limit. Callers detect a timeout by asserting a
        // bound below that limit: run(20, ...) followed by a check for less than 11 fails if the
        // condition was not met.
        return seconds;
    }

    // A truck standing on the flat ground, settled on its springs, engine on, first gear.
    Truck parked_truck() {
        // Makes its own ground, so a test that calls this again in a loop has to destroy both the
        // truck and the old "Ground" first.
        ground();
        Truck t = build_truck(w, "Truck", {0, 0.1, 0});
        run(1.5);
        // The engine is started and gear 0, which is first gear, is selected here, so that tests
        // do not depend on the settings or the controller's defaults.
        t.controller->StartEngine();
        t.controller->GearShiftTo(0);
        return t;
    }

    World w;
    engine::VehicleSettings* settings = nullptr;
    // Indexed by PedalKind. An entry is not cleared when its pedal object is destroyed, so pedal()
    // must not be called for that kind afterwards.
    std::vector<PedalInput*> pedals;
};

// ---- engine, gears, brakes ----

using DriveTest = VehicleWorld;

TEST_F(DriveTest, InstallNeedsPhysics) {
    // The fixture's own world already has physics, so the refusal needs a second, empty world.
    World bare;
    EXPECT_FALSE(engine::install_vehicle(bare));
}

TEST_F(DriveTest, EngineOffGivesNoDrive) {
    Truck t = parked_truck();
    // parked_truck() leaves the engine running, so it is cut here before the start position is
    // taken. The throttle is then held for four seconds to show that a full pedal alone moves
    // nothing.
    t.controller->KillEngine();
    const Vec3 start = t.root->transform().position();
    pedal(PedalKind::Throttle).press(true);
    run(4);
    EXPECT_LT(Vec3::distance(t.root->transform().position(), start), 0.01);
    EXPECT_LT(t.controller->speed_kmh(), 0.1);
}

TEST_F(DriveTest, FullThrottleInFirstAcceleratesForwardAndShiftsUp) {
    Truck t = parked_truck();
    const double z0 = t.root->transform().position().z;
    pedal(PedalKind::Throttle).press(true);
    // If 40 km/h is not reached, run() returns 20 and the upper bound below fails, so no separate
    // timeout check is needed.
    const double to_40 = run(20, [&] { return t.controller->speed_kmh() >= 40; });
    EXPECT_LT(to_40, 11.0);
    EXPECT_GT(to_40, 4.0) << "a heavy truck, not a sports car";
    // 40 km/h is 11.1 m/s. Asking for more than 10.5 along the truck's own forward axis shows that
    // nearly all of that speed is forward motion rather than sliding or falling.
    EXPECT_GT(t.controller->forward_speed(), 10.5);
    EXPECT_GT(t.root->transform().position().z - z0, 30);
    // Gears count from 0, so reaching 2 from first gear takes at least two upshifts, made by the
    // box without any call from the test.
    EXPECT_GE(t.controller->gear(), 2);
    EXPECT_NEAR(t.root->transform().forward().z, 1.0, 0.01) << "straight on";

    // Visible wheels sit where their colliders say.
    for (const engine::VehicleWheel& wheel : t.controller->wheels) {
        Vec3 p;
        Quat q;
        // Fills both out parameters, though only the position is compared. No frame runs between
        // moving the models and reading the colliders, so the two must agree to rounding error.
        wheel.collider->get_world_pose(p, q);
        EXPECT_LT(Vec3::distance(wheel.model->transform().position(), p), 1e-9);
    }

    // Another minute at full throttle lets the speed level off. The upper bound then tests the
    // cap, with 2 km/h of play, and the lower bound shows that the gears carry the truck well past
    // 40.
    run(60);
    const double top = t.controller->speed_kmh();
    EXPECT_GT(top, 60);
    EXPECT_LT(top, t.controller->maxSpeed + 2);
    // RecordProperty writes the measured figure into the test report. It has no influence on
    // whether the test passes.
    RecordProperty("seconds_to_40_kmh", std::to_string(to_40));
    RecordProperty("top_speed_kmh", std::to_string(top));
}

TEST_F(DriveTest, ReverseGearDrivesBackwardsUpToItsCap) {
    Truck t = parked_truck();
    // Reverse is gear -1. The throttle pedal drives in both directions; the gear decides which
    // way, so the checks below look for a negative forward speed and a falling z.
    t.controller->GearShiftTo(-1);
    const double z0 = t.root->transform().position().z;
    pedal(PedalKind::Throttle).press(true);
    run(12);
    EXPECT_EQ(t.controller->gear(), -1) << "the semi-automatic box leaves reverse alone";
    EXPECT_LT(t.controller->forward_speed(), -3);
    EXPECT_LT(t.root->transform().position().z - z0, -15);
    EXPECT_LT(t.controller->speed_kmh(), t.controller->maxReverseSpeed + 1.5);
}

TEST_F(DriveTest, BrakesStopFromFortyAndHold) {
    const struct {
        const char* what;
        PedalKind pedal;
    } cases[] = {{"brake pedal", PedalKind::Brake}, {"handbrake", PedalKind::Handbrake}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Truck t = parked_truck();
        pedal(PedalKind::Throttle).press(true);
        run(20, [&] { return t.controller->speed_kmh() >= 40; });
        // The throttle is let go before the brake goes down, so the distance measures braking
        // alone and not brakes working against the engine.
        pedal(PedalKind::Throttle).press(false);
        pedal(c.pedal).press(true);
        const Vec3 from = t.root->transform().position();
        const double stop_time = run(15, [&] { return t.controller->speed_kmh() < 0.05; });
        const double distance = Vec3::distance(t.root->transform().position(), from);
        // The distance limits bracket a believable stop. By v²/2d from 11.1 m/s, 30 m means an
        // average of about 2.1 m/s² and 5 m about 12.3 m/s², so both feeble brakes and an abrupt
        // freeze fail.
        EXPECT_LT(stop_time, 6);
        EXPECT_LT(distance, 30);
        EXPECT_GT(distance, 5);
        if (c.pedal == PedalKind::Brake) RecordProperty("stop_from_40_kmh_m", std::to_string(distance));
        // Still braking at a standstill in first gear: it stands, it does not back away.
        const Vec3 stopped = t.root->transform().position();
        run(3);
        EXPECT_TRUE(t.controller->holding());
        EXPECT_LT(Vec3::distance(t.root->transform().position(), stopped), 0.005);
        // The pedals belong to the fixture, not to the truck, so one left pressed would carry over
        // into the next case. The truck and ground go next, and a frame runs before their
        // replacements are built.
        pedal(c.pedal).press(false);
        w.destroy(*t.root);
        w.destroy(*w.find("Ground"));
        run(kFrame);
    }
}

TEST_F(DriveTest, SpeedCapHoldsDownhill) {
    const double slope = -5;
    ground(slope);
    const Quat tilt = Quat::euler(-slope, 0, 0);
    // The start offset is rotated with the slope, so the truck begins 0.1 above the tilted surface
    // along its normal and parallel to it. An upright truck would drop onto the slope unevenly.
    Truck t = build_truck(w, "Truck", tilt * Vec3{0, 0.1, 0}, tilt);
    run(1.5);
    // The sine of 5 degrees is about 0.087, so a truck facing down the slope passes easily. The
    // check is fatal because the speed figures below would say nothing about a downhill run if it
    // faced up.
    ASSERT_LT(t.root->transform().forward().y, -0.05) << "facing downhill";
    t.controller->StartEngine();
    pedal(PedalKind::Throttle).press(true);
    double fastest = 0;
    // The callback samples the peak speed after every frame and returns false, so the run lasts
    // the full 40 seconds and an overshoot anywhere in it is caught.
    run(40, [&] {
        fastest = std::max(fastest, t.controller->speed_kmh());
        return false;
    });
    // The lower bound proves the truck really got to its cap, without which the upper one could
    // pass on a slow truck. The 8 km/h above the cap is room for the pull of the slope.
    EXPECT_GT(fastest, t.controller->maxSpeed - 1);
    EXPECT_LT(fastest, t.controller->maxSpeed + 8);
}

TEST_F(DriveTest, StandstillHoldKeepsTheTruckStill) {
    const struct {
        const char* what;
        double slope;
        bool brake_pedal;
        bool engine;
    } cases[] = {
        {"flat, brake pedal", 0, true, true},
        {"flat, nothing pressed", 0, false, true},
        {"6 degree slope, brake pedal", 6, true, true},
        {"6 degree slope, nothing pressed", 6, false, true},
        {"6 degree slope, engine off, nothing pressed", 6, false, false},
        {"6 degree slope facing down, engine off", -6, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ground(c.slope);
        const Quat tilt = Quat::euler(-c.slope, 0, 0);
        Truck t = build_truck(w, "Truck", tilt * Vec3{0, 0.1, 0}, tilt);
        t.controller->engineRunning = c.engine;
        // Passing the flag also lifts the pedal when a case does not want it, so nothing is
        // carried over from the case before.
        pedal(PedalKind::Brake).press(c.brake_pedal);
        // Two seconds for the springs to settle before the reference pose is taken; otherwise the
        // suspension's own movement would count as creep during the ten seconds that follow.
        run(2);
        const Vec3 settled = t.root->transform().position();
        const Vec3 settled_forward = t.root->transform().forward();
        run(10);
        EXPECT_LT(Vec3::distance(t.root->transform().position(), settled), 0.005);
        // A dot product above 1 - 1e-6 allows about 0.08 degrees of turn, so slow twisting on the
        // spot is caught as well as sliding.
        EXPECT_GT(t.root->transform().forward().dot(settled_forward), 1 - 1e-6);
        EXPECT_TRUE(t.controller->holding());
        // Next case on a clean ground.
        w.destroy(*t.root);
        w.destroy(*w.find("Ground"));
        run(kFrame);
    }
}

TEST_F(DriveTest, SteeringTurnsTheWayAsked) {
    const struct {
        PedalKind key;
        double sign;
    } cases[] = {{PedalKind::SteerRight, 1}, {PedalKind::SteerLeft, -1}};
    // One ground serves both directions; only the truck is rebuilt, so the second case starts
    // again at the origin with heading 0.
    ground();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign > 0 ? "right" : "left");
        Truck t = build_truck(w, "Truck", {0, 0.1, 0});
        run(1.5);
        t.controller->StartEngine();
        pedal(PedalKind::Throttle).set_target(0.4);
        pedal(c.key).press(true);
        run(5);
        // Multiplying by the sign lets one set of checks serve both ways: a left turn to -35
        // degrees gives 35. It relies on the truck turning less than half a circle in five
        // seconds, as the heading changes sign beyond 180.
        EXPECT_GT(c.sign * heading_degrees(*t.root), 20);
        EXPECT_GT(c.sign * t.controller->steer_angle(), 10);
        EXPECT_GT(c.sign * t.root->transform().position().x, 1) << "it went that way too";
        pedal(c.key).press(false);
        pedal(PedalKind::Throttle).set_target(0);
        w.destroy(*t.root);
        run(kFrame);
    }
}

TEST_F(DriveTest, TurningCircleAtFullLock) {
    Truck t = parked_truck();
    pedal(PedalKind::Throttle).set_target(0.3);
    pedal(PedalKind::SteerRight).press(true);
    // Three seconds to wind on the lock and pick up speed before measuring, so the widening start
    // of the turn does not enlarge the measured circle.
    run(3);
    double min_x = 1e9, max_x = -1e9;
    double turned = 0, last = heading_degrees(*t.root);
    run(60, [&] {
        const Vec3 p = t.root->transform().position();
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        const double h = heading_degrees(*t.root);
        // The remainder brings the step into -180 to 180, which unwraps the jump in the heading:
        // from 179 to -179 the raw difference is -358 and the remainder is 2. Right turns add up
        // as positive.
        turned += std::remainder(h - last, 360.0);
        last = h;
        return turned >= 360;
    });
    // The spread in x equals the diameter only after a complete turn, so a truck that did not get
    // round must stop the test here rather than report a small circle.
    ASSERT_GE(turned, 360) << "it went round";
    const double diameter = max_x - min_x;
    EXPECT_GT(diameter, 10);
    EXPECT_LT(diameter, 30);
    RecordProperty("turning_circle_m", std::to_string(diameter));
}

TEST_F(DriveTest, SwitchedOffControllerRollsToAStop) {
    const struct {
        const char* what;
        std::function<void(VehicleController&)> cut;
    } cases[] = {
        {"controller disabled (cargo hit)", [](VehicleController& v) { v.set_enabled(false); }},
        {"canControl off", [](VehicleController& v) { v.set_can_control(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Truck t = parked_truck();
        pedal(PedalKind::Throttle).press(true);
        run(20, [&] { return t.controller->speed_kmh() >= 30; });
        // The cut happens at about 30 km/h with the throttle still down, so the check covers a
        // controller that keeps driving, and also one that lets the truck roll on without slowing.
        c.cut(*t.controller);
        // Throttle still held: nothing may drive the truck on.
        const double stopped = run(30, [&] { return t.controller->speed_kmh() < 0.1; });
        EXPECT_LT(stopped, 20);
        const Vec3 at = t.root->transform().position();
        run(3);
        EXPECT_LT(Vec3::distance(t.root->transform().position(), at), 0.05);
        pedal(PedalKind::Throttle).press(false);
        w.destroy(*t.root);
        w.destroy(*w.find("Ground"));
        run(kFrame);
    }
}

TEST_F(DriveTest, RunEngineAtAwakeStartsTheEngineWhenSwitchedOn) {
    const struct {
        const char* what;
        bool setting;
        bool by_object;
        bool expect_running;
    } cases[] = {
        {"controller enabled, setting on", true, false, true},
        {"object activated, setting on", true, true, true},
        {"controller enabled, setting off", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting is off while the component is created, so an engine found running later can
        // only have been started by the switch-on below, not by the creation.
        settings->runEngineAtAwake = false;
        GameObject& o = w.create_object("Rig");
        auto* v = o.add_component<VehicleController>();
        if (c.by_object) {
            o.set_active(false);
        } else {
            v->set_enabled(false);
        }
        // The setting changes while the controller is off. It therefore has to be read at the
        // moment of switching on, whether that comes through the component or through its object.
        settings->runEngineAtAwake = c.setting;
        if (c.by_object) {
            o.set_active(true);
        } else {
            v->set_enabled(true);
        }
        EXPECT_EQ(v->engine_running(), c.expect_running);
        w.destroy(o);
        run(kFrame);
    }
}

TEST_F(DriveTest, EngineSoundRunsWithTheEngineAndItsPitchFollowsTheSpeed) {
    engine::ClipLibrary library;
    ASSERT_TRUE(engine::ClipLibrary::parse(R"({"clips": [{"name": "idle", "length": 2.0}]})", "clips.json", library).is_ok());
    engine::register_audio_types(w.types());
    // The library is moved into the system, so the local variable must not be used after this.
    // That is why the clip is looked up below through the system's own library.
    w.add_system(std::make_unique<engine::AudioSystem>(std::move(library)));
    Truck t = parked_truck();
    auto* sound = w.create_object("EngineSound", t.root).add_component<engine::AudioSource>();
    // With playOnAwake off, playback can be credited to the engine. Looping matters because the
    // clip is two seconds long and the drive to 40 km/h takes longer.
    sound->playOnAwake = false;
    sound->loop = true;
    sound->set_clip(w.system<engine::AudioSystem>()->library().find("idle"));
    t.controller->engineSound = sound;

    run(kFrame);
    EXPECT_TRUE(sound->is_playing());
    EXPECT_NEAR(sound->pitch, VehicleController::kMinEnginePitch, 0.01) << "at rest";

    pedal(PedalKind::Throttle).press(true);
    run(20, [&] { return t.controller->speed_kmh() >= 40; });
    // Pitch rises linearly with the share of top speed: at half of maxSpeed it would be
    // kMinEnginePitch plus half of kEnginePitchSpan. The speed read here belongs to the frame that
    // set the pitch, hence the tight tolerance.
    const double share = t.controller->speed_kmh() / t.controller->maxSpeed;
    EXPECT_NEAR(sound->pitch, VehicleController::kMinEnginePitch + VehicleController::kEnginePitchSpan * share, 1e-5);
    // Guards the formula check above, which would also pass if the span were nearly zero and the
    // pitch hardly moved.
    EXPECT_GT(sound->pitch, 1.1f);

    t.controller->KillEngine();
    run(kFrame);
    EXPECT_FALSE(sound->is_playing());
    t.controller->StartEngine();
    run(kFrame);
    EXPECT_TRUE(sound->is_playing());
}

// ---- the on-screen controls ----

using ControlsTest = VehicleWorld;

TEST_F(ControlsTest, KeysPressTheirPedals) {
    const struct {
        const char* key;
        PedalKind pedal;
    } cases[] = {
        {"Up", PedalKind::Throttle},   {"W", PedalKind::Throttle},    {"Down", PedalKind::Brake},
        {"S", PedalKind::Brake},       {"Left", PedalKind::SteerLeft}, {"A", PedalKind::SteerLeft},
        {"Right", PedalKind::SteerRight}, {"D", PedalKind::SteerRight}, {"Space", PedalKind::Handbrake},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        w.input().set_key(c.key, true);
        run(0.5);
        // Looks at every pedal and not just the expected one, so a key that also presses a
        // neighbour is caught. Half a second is enough for the easing to arrive exactly at 1.
        for (PedalInput* p : pedals) EXPECT_EQ(p->input(), p->pedal == c.pedal ? 1.0 : 0.0);
        w.input().set_key(c.key, false);
        run(0.5);
        EXPECT_EQ(pedal(c.pedal).input(), 0.0);
    }
}

TEST_F(ControlsTest, PedalEasesAtItsSensitivityAndStopsWithThePause) {
    PedalInput& gas = pedal(PedalKind::Throttle);
    // Sensitivity is the change per second: 0.25 s at 2 gives 0.5. One frame is worth about 0.033,
    // so the tolerance of 0.04 forgives a single frame either way.
    gas.sensitivity = 2;
    gas.press(true);
    run(0.25);
    EXPECT_NEAR(gas.input(), 0.5, 0.04);
    // At this scale a second of frames is 0.0001 s of game time, worth 0.0002 of pedal travel, so
    // the pedal must appear to stand still although it is still pressed.
    w.time().set_time_scale(0.0001);
    run(1);
    EXPECT_NEAR(gas.input(), 0.5, 0.04);
    w.time().set_time_scale(1);
    run(1);
    EXPECT_EQ(gas.input(), 1.0);
    // A partial target below the current value makes the pedal ease downwards. It has to land on
    // 0.25 exactly, without overshooting or hunting around it.
    gas.set_target(0.25);
    run(1);
    EXPECT_EQ(gas.input(), 0.25);
}

TEST_F(ControlsTest, DisabledGasPedalIsDeadWhateverPressesIt) {
    Truck t = parked_truck();
    PedalInput& gas = pedal(PedalKind::Throttle);
    gas.set_enabled(false);
    // Presses the disabled pedal both ways, by key and by direct call. The key stays down to the
    // end of the test, which the later steps rely on.
    w.input().set_key("W", true);
    gas.press(true);
    run(3);
    EXPECT_EQ(engine::gather_vehicle_inputs(w).throttle, 0.0);
    EXPECT_LT(t.controller->speed_kmh(), 0.1);

    // The same on a hidden pedal object.
    gas.set_enabled(true);
    // The component was enabled again just above, so the hidden object is now the sole reason for
    // the pedal to be dead.
    gas.game_object().set_active(false);
    run(1);
    EXPECT_EQ(engine::gather_vehicle_inputs(w).throttle, 0.0);

    // Back on while the key is still held: the truck goes.
    gas.game_object().set_active(true);
    run(3);
    EXPECT_EQ(engine::gather_vehicle_inputs(w).throttle, 1.0);
    EXPECT_GT(t.controller->forward_speed(), 1);

    // Destroyed while held it counts no more; a pedal made later counts once it is alive.
    w.destroy(gas.game_object());
    run(1);
    EXPECT_EQ(engine::gather_vehicle_inputs(w).throttle, 0.0);
    auto* spare = w.create_object("SpareGas").add_component<PedalInput>();
    // The pedal kind is left at its default, which has to be the throttle for the last check to
    // hold. The high sensitivity takes it to full travel at once.
    spare->sensitivity = 1000;
    spare->press(true);
    run(1);
    EXPECT_EQ(engine::gather_vehicle_inputs(w).throttle, 1.0);
}

TEST_F(ControlsTest, SteerComesFromTheChosenDevice) {
    GameObject& wheel_object = w.create_object("Wheel");
    auto* wheel = wheel_object.add_component<engine::SteeringWheel>();
    // Full lock is 270 degrees, so -135 reads as a steer of -0.5. The arrows give 1.0 and the tilt
    // 0.75, three distinct values, so the result shows which device was used.
    wheel->set_angle(-135);  // half left
    w.input().set_axis("Tilt", 0.75);
    pedal(PedalKind::SteerRight).press(true);
    run(1);
    const struct {
        const char* what;
        bool tilt;
        bool wheel;
        bool wheel_live;
        double steer;
    } cases[] = {
        {"buttons", false, false, true, 1.0},
        {"tilt", true, false, true, 0.75},
        {"wheel", false, true, true, -0.5},
        {"wheel wins over tilt", true, true, true, -0.5},
        {"wheel asked for but switched off: tilt", true, true, false, 0.75},
        {"wheel asked for but switched off: buttons", false, true, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings->useAccelerometerForSteering = c.tilt;
        settings->useSteeringWheelForSteering = c.wheel;
        wheel->set_enabled(c.wheel_live);
        // The angle is set again whenever the wheel is live, so the reading does not depend on
        // what being switched off did to it. No frame runs in this loop, so the wheel has no time
        // to move.
        if (c.wheel_live) wheel->set_angle(-135);
        EXPECT_DOUBLE_EQ(engine::gather_vehicle_inputs(w).steer, c.steer);
    }
}

// With the arrows hidden (wheel or tilt steering) the steering keys turn the wheel or tilt the
// axis, easing to full lock, and let go on release.
TEST_F(ControlsTest, SteeringKeysTurnTheWheelOrTiltWhenThoseSteer) {
    auto* wheel = w.create_object("Wheel").add_component<engine::SteeringWheel>();
    const struct {
        const char* what;
        bool wheel;
        bool tilt;
    } cases[] = {{"wheel", true, false}, {"tilt", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings->useSteeringWheelForSteering = c.wheel;
        settings->useAccelerometerForSteering = c.tilt;
        w.input().set_key("Left", true);
        // After 0.3 s the steer must be partly on, between -0.3 and -0.7, which rules out both a
        // jump to full lock and a sluggish start. By 0.9 s it has to be at the stop.
        run(0.3);
        const double half = engine::gather_vehicle_inputs(w).steer;
        EXPECT_LT(half, -0.3);
        EXPECT_GT(half, -0.7);
        run(0.6);
        EXPECT_DOUBLE_EQ(engine::gather_vehicle_inputs(w).steer, -1.0);
        w.input().set_key("Left", false);
        run(1);
        EXPECT_DOUBLE_EQ(engine::gather_vehicle_inputs(w).steer, 0.0);
        // In the wheel case this shows that the key let go of the wheel, as a finger would; a
        // wheel still held would not spring back.
        EXPECT_FALSE(wheel->held());
    }
    // A device's tilt is left alone while no key is held.
    w.input().set_axis("Tilt", 0.4);
    run(0.5);
    EXPECT_DOUBLE_EQ(engine::gather_vehicle_inputs(w).steer, 0.4);
}

TEST_F(ControlsTest, SteeringWheelSpringsBackWhenReleased) {
    auto* wheel = w.create_object("Wheel").add_component<engine::SteeringWheel>();
    // 400 is beyond the 270 degree lock, so the angle is clamped and the steer reads exactly 1.
    // Setting an angle also counts as holding the wheel, which is why it stays put until
    // release().
    wheel->set_angle(400);
    EXPECT_EQ(wheel->steer(), 1.0) << "held within its lock";
    run(1);
    EXPECT_EQ(wheel->steer(), 1.0) << "held";
    wheel->release();
    run(1);
    EXPECT_EQ(wheel->steer(), 0.0);
}

// ---- the driving camera ----

class CameraTest : public VehicleWorld {
protected:
    CameraTest() {
        ground();
        // The truck stands away from the origin with its engine not started by the fixture, so
        // tests that need it to drive start it themselves. The camera is given no target, leaving
        // it to find the truck.
        truck = build_truck(w, "Truck", {0, 0.1, 40});
        camera_object = &w.create_object("rccMainCamera");
        camera = camera_object->add_component<DrivingCamera>();
    }

    // The outside views aim ahead of the truck, so the road it drives into is in the picture.
    Vec3 heading() const {
        // Dropping the vertical part keeps the aim level when the truck pitches on its springs. It
        // needs a truck that is not pointing straight up or down, where nothing would be left to
        // normalise.
        const Vec3 f = truck.root->transform().forward();
        return Vec3{f.x, 0, f.z}.normalized();
    }
    // A dot product above 0.999 means within about 2.6 degrees of the line to the point. The point
    // must not coincide with the camera, as there would be no direction to compare.
    bool looks_at(const Vec3& point) const {
        const Vec3 to = (point - camera_object->transform().position()).normalized();
        return camera_object->transform().forward().dot(to) > 0.999;
    }
    bool looks_ahead_of_truck() const {
        return looks_at(truck.root->transform().position() + heading() * camera->lookAhead +
                        Vec3::up() * camera->lookHeight);
    }
    // The truck below the middle of the picture yet well inside a 60 degree view.
    void expect_truck_low_in_view() const {
        const engine::Transform& c = camera_object->transform();
        const Vec3 to = (truck.root->transform().position() - c.position()).normalized();
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN, hence the clamp. With a 60 degree view the edge lies 30 degrees off the axis, so
        // the limit of 22 leaves a margin of 8.
        const double off_axis = std::acos(std::clamp(c.forward().dot(to), -1.0, 1.0)) * 180 / 3.14159265358979;
        EXPECT_GT(off_axis, 5) << "the truck fills the middle of the picture";
        EXPECT_LT(off_axis, 22) << "the truck has left the picture";
        EXPECT_LT(c.up().dot(to), 0) << "the truck is above the middle";
    }

    // The resting place of the follow view, worked out from the camera's current settings so that
    // it tracks set_height and set_distance. With distance 10 and height 3, a truck at (0, 0, 60)
    // facing +z gives (0, 3, 50).
    Vec3 follow_spot() const {
        const engine::Transform& t = truck.root->transform();
        return t.position() - t.forward() * camera->distance + Vec3::up() * camera->height;
    }

    Truck truck;
    GameObject* camera_object = nullptr;
    DrivingCamera* camera = nullptr;
};

TEST_F(CameraTest, TakesThePlayerCarAndFollowsIt) {
    // A single frame is enough for the camera to pick its target; nothing in the fixture assigns
    // one.
    run(kFrame);
    EXPECT_EQ(camera->target.get(), truck.root);
    run(4);
    EXPECT_LT(Vec3::distance(camera_object->transform().position(), follow_spot()), 0.2);
    EXPECT_TRUE(looks_ahead_of_truck());
    expect_truck_low_in_view();

    // It follows a moving truck, and new height and distance.
    truck.controller->StartEngine();
    pedal(PedalKind::Throttle).press(true);
    camera->set_height(3);
    camera->set_distance(10);
    run(6);
    pedal(PedalKind::Throttle).press(false);
    // The truck is brought to a stop before the position is checked, because an eased camera
    // trails behind a moving target and would miss the 0.2 m bound.
    pedal(PedalKind::Brake).press(true);
    run(6);
    EXPECT_GT(truck.root->transform().position().z, 60);
    EXPECT_LT(Vec3::distance(camera_object->transform().position(), follow_spot()), 0.2);
    EXPECT_TRUE(looks_ahead_of_truck());
    expect_truck_low_in_view();
}

TEST_F(CameraTest, ChangeCameraCyclesFourViewsAndRidesTheMounts) {
    run(3);
    const struct {
        DrivingCameraMode mode;
        GameObject* parent;
    } cycle[] = {
        {DrivingCameraMode::Hood, truck.hood_mount},
        {DrivingCameraMode::Wheel, truck.wheel_mount},
        {DrivingCameraMode::Top, nullptr},
        {DrivingCameraMode::Follow, nullptr},
    };
    for (const auto& step : cycle) {
        // The steps depend on each other: the camera starts in Follow, and each call moves on one
        // view from where the last one left it. The fourth call closes the circle.
        camera->ChangeCamera();
        EXPECT_EQ(camera->mode(), step.mode);
        EXPECT_EQ(camera_object->parent(), step.parent) << "at once, before the next frame";
        run(3);
        EXPECT_EQ(camera_object->parent(), step.parent);
        // Counting children on both mounts shows that the camera left the previous mount as well
        // as joining the new one; outside a mounted view both must be empty.
        EXPECT_EQ(truck.hood_mount->child_count(), step.parent == truck.hood_mount ? 1u : 0u);
        EXPECT_EQ(truck.wheel_mount->child_count(), step.parent == truck.wheel_mount ? 1u : 0u);
        if (step.parent) {
            EXPECT_LT(Vec3::distance(camera_object->transform().position(), step.parent->transform().position()), 1e-9);
        }
    }
    // Top was passed on the way: back in Follow the camera sits behind the truck again.
    EXPECT_LT(Vec3::distance(camera_object->transform().position(), follow_spot()), 0.5);
}

TEST_F(CameraTest, TopViewLooksDownFromAbove) {
    camera->cameraMode = DrivingCameraMode::Top;
    run(4);
    const Vec3 p = camera_object->transform().position();
    // Compares heights relative to the truck, which rests on its springs and not at a fixed y. The
    // half metre leaves room for the easing.
    EXPECT_NEAR(p.y - truck.root->transform().position().y, camera->topHeight, 0.5);
    // Half the follow view's lead ahead of the truck.
    EXPECT_TRUE(looks_at(truck.root->transform().position() + heading() * (camera->lookAhead * 0.5)));
    EXPECT_LT(camera_object->transform().forward().y, -0.9);
}

TEST_F(CameraTest, DisabledItStaysWhereTheGamePutsItThenResumesFromThere) {
    run(3);
    camera->ChangeCamera();  // hood view
    // Disabling in the hood view must detach the camera within the call itself, before a frame
    // runs; otherwise it would go on riding the truck while the game wants to place it.
    camera->set_enabled(false);
    EXPECT_EQ(camera_object->parent(), nullptr) << "not left on the truck's mount";

    // The game hangs the camera on the truck's back camera spot.
    GameObject& back_cam = w.create_object("BackCam", truck.root);
    back_cam.transform().set_local_position({0, 4, -12});
    // Parent first, then zero the local position: the position is relative to the current parent,
    // so doing it the other way round would not put the camera exactly on BackCam.
    camera_object->set_parent(&back_cam, false);
    camera_object->transform().set_local_position(Vec3::zero());
    run(2);
    EXPECT_EQ(camera_object->parent(), &back_cam);
    EXPECT_LT(Vec3::distance(camera_object->transform().position(), back_cam.transform().position()), 1e-9);

    // Enabled again in the next outside view: it leaves the truck and eases from where it was.
    camera->cameraMode = DrivingCameraMode::Follow;
    camera->set_enabled(true);
    // Taken after enabling but before the first frame, so the step measured below is the camera's
    // own movement in that frame.
    const Vec3 was = camera_object->transform().position();
    run(kFrame);
    EXPECT_EQ(camera_object->parent(), nullptr);
    const double first_step = Vec3::distance(camera_object->transform().position(), was);
    // In one frame the camera may cover at most a fifth of the way to its place: from 5 m off, no
    // more than 1 m. The small constant covers rounding when it is already there.
    EXPECT_LT(first_step, 0.2 * Vec3::distance(was, follow_spot()) + 1e-6) << "no jump";
    run(4);
    EXPECT_LT(Vec3::distance(camera_object->transform().position(), follow_spot()), 0.2);
}

TEST_F(CameraTest, AlmostFrozenTimeMovesItAlmostNot) {
    run(3);
    // Moves the truck 30 m sideways with no frame in between, so the camera has a long way to go
    // and strong reason to move. The 120 frames that follow add up to just 0.0002 s of game time.
    truck.root->transform().set_position({30, 0.1, 40});
    w.time().set_time_scale(0.0001);
    const Vec3 was = camera_object->transform().position();
    run(2);
    const Vec3 now = camera_object->transform().position();
    // Smoothing that divides by a tiny time step can produce infinities or NaN. Checking for that
    // separately tells a broken calculation from a camera that merely moved too far.
    EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.y) && std::isfinite(now.z));
    EXPECT_LT(Vec3::distance(now, was), 0.05);
}

TEST_F(CameraTest, MobileButtonsAskTheSceneCameraIfThereIsOne) {
    auto* buttons = w.create_object("Canvas").add_component<engine::MobileButtons>();
    buttons->ChangeCamera();
    EXPECT_EQ(camera->mode(), DrivingCameraMode::Hood);
    // Destroys the camera and lets a frame pass, so the second press comes when no camera is left.
    // The test then passes simply by getting to its end.
    w.destroy(*camera_object);
    run(kFrame);
    buttons->ChangeCamera();  // nothing to ask: nothing happens
    SUCCEED();
}

// ---- dashboard buttons ----

// The game's kind of gear button: its own pictures, and the package's gear change underneath.
class GearButtonWithPictures : public DashboardButton {
    // The macro supplies the declaration of reflect(), which is defined after the class.
    CONVOY_COMPONENT(GearButtonWithPictures)

public:
    std::string Drive;
    std::string Reverse;
    // Counts calls of the override for the tests. It is not registered in reflect(), so it is
    // neither loadable from a scene nor part of the field list checked further down.
    int presses = 0;

    void ChangeGear() override {
        ++presses;
        // gearDirection says what the next press does: 1 asks for reverse, any other value for
        // first gear. It is read before being flipped because the picture depends on the old
        // value. From 1, a press shifts to -1, stores 0 and shows Reverse; the next shifts to 0,
        // stores 1 and shows Drive.
        const bool to_reverse = gearDirection == 1;
        shift_controlled_vehicles(to_reverse ? -1 : 0);
        gearDirection = to_reverse ? 0 : 1;
        if (auto* image = game_object().get_component<engine::Image>()) image->sprite = to_reverse ? Reverse : Drive;
    }
};

void GearButtonWithPictures::reflect(engine::TypeBuilder<GearButtonWithPictures>& t) {
    // Naming the base brings in its fields and operations ahead of the ones added here. That order
    // is visible in all_fields(), and the strings are the keys a scene file uses.
    t.base<DashboardButton>();
    t.field("Drive", &GearButtonWithPictures::Drive);
    t.field("Reverse", &GearButtonWithPictures::Reverse);
}

class DashboardTest : public VehicleWorld {
protected:
    DashboardTest() {
        // The type has to be registered before a scene that names it is loaded. The two vehicles
        // are bare controllers without wheels or a body, enough for flags and gears; one is out of
        // the player's control to show that it is left alone.
        w.types().add<GearButtonWithPictures>();
        driven = w.create_object("Driven").add_component<VehicleController>();
        parked = w.create_object("Parked").add_component<VehicleController>();
        parked->canControl = false;
    }

    // Every button made here is called "Btn", so use the returned reference rather than a search
    // by name. The Image is there for buttons that show their state as a colour.
    DashboardButton& button(DashboardButtonType type) {
        GameObject& o = w.create_object("Btn");
        o.add_component<engine::Image>();
        auto* b = o.add_component<DashboardButton>();
        b->buttonType = type;
        return *b;
    }

    engine::Status load(const std::string& text) {
        auto scene = std::make_unique<engine::Scene>(w, "t", 0);
        engine::Status s = engine::SceneLoader(w).load_text(text, "fixture.json", *scene);
        // The world takes over the scene only after a successful load. On failure the half-built
        // scene is dropped with its unique_ptr and the caller gets the status to assert on.
        if (s) w.switch_to(std::move(scene));
        return s;
    }

    VehicleController* driven = nullptr;
    VehicleController* parked = nullptr;
};

TEST_F(DashboardTest, GearDirectionIsOneOnEveryEnable) {
    DashboardButton& gear = button(DashboardButtonType::Gear);
    for (int i = 0; i < 2; ++i) {
        // Zero is written first so that a 1 afterwards must come from the enabling. Both ways of
        // switching on are tried, twice over, to show that it is not a one-time initialisation.
        gear.gearDirection = 0;
        gear.set_enabled(false);
        gear.set_enabled(true);
        EXPECT_EQ(gear.gearDirection, 1);
        gear.gearDirection = 0;
        gear.game_object().set_active(false);
        gear.game_object().set_active(true);
        EXPECT_EQ(gear.gearDirection, 1);
    }
}

TEST_F(DashboardTest, GearPressesAlternateReverseAndFirstOnControlledVehicles) {
    DashboardButton& gear = button(DashboardButtonType::Gear);
    GameObject& label = w.create_object("Label", &gear.game_object());
    auto* text = label.add_component<engine::Text>();
    // Starts from the opposite of what the press should leave behind, so the final check proves
    // that the gear change turned the semi-automatic box on. No frame runs here, so the box cannot
    // shift by itself.
    driven->semiAutomaticGear = false;
    driven->currentGear = 2;
    parked->currentGear = 2;
    // A newly enabled button has gearDirection 1, so the first press goes to reverse. Two full
    // rounds show that the alternation carries on.
    const int expected[] = {-1, 0, -1, 0};
    for (int g : expected) {
        gear.OnClicked();
        EXPECT_EQ(driven->gear(), g);
        EXPECT_EQ(gear.gearDirection, g == -1 ? 0 : 1);
        EXPECT_EQ(text->text, g == -1 ? "R" : "D");
    }
    EXPECT_TRUE(driven->semiAutomaticGear);
    EXPECT_EQ(parked->gear(), 2) << "not under the player's control";
}

TEST_F(DashboardTest, StartTogglesEnginesOfControlledVehiclesOnly) {
    DashboardButton& start = button(DashboardButtonType::Start);
    auto* image = start.game_object().get_component<engine::Image>();
    start.OnClicked();
    EXPECT_TRUE(driven->engine_running());
    EXPECT_FALSE(parked->engine_running());
    EXPECT_EQ(image->color, DashboardButton::kOnColor);
    start.OnClicked();
    EXPECT_FALSE(driven->engine_running());
    EXPECT_EQ(image->color, DashboardButton::kOffColor);

    // A switched-off controller is not a vehicle the dashboard drives.
    driven->set_enabled(false);
    // The engine was off before this press, so a dashboard that still reached the disabled
    // controller would start it and fail the check.
    start.OnClicked();
    EXPECT_FALSE(driven->engine_running());
}

TEST_F(DashboardTest, FeatureButtonsToggleTheirFlag) {
    const struct {
        DashboardButtonType type;
        std::function<bool(const VehicleController&)> on;
    } cases[] = {
        {DashboardButtonType::ABS, [](const VehicleController& v) { return v.absOn; }},
        {DashboardButtonType::ESP, [](const VehicleController& v) { return v.espOn; }},
        {DashboardButtonType::TCS, [](const VehicleController& v) { return v.tcsOn; }},
        {DashboardButtonType::Headlights, [](const VehicleController& v) { return v.headlightsOn; }},
        {DashboardButtonType::LeftIndicator,
         [](const VehicleController& v) { return v.indicator == engine::VehicleIndicator::Left; }},
        {DashboardButtonType::RightIndicator,
         [](const VehicleController& v) { return v.indicator == engine::VehicleIndicator::Right; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        DashboardButton& b = button(c.type);
        // The starting value is read rather than assumed, since some flags may be on by default.
        // The first press must change it and the second must bring it back.
        const bool before = c.on(*driven);
        const bool parked_before = c.on(*parked);
        b.OnClicked();
        EXPECT_NE(c.on(*driven), before);
        EXPECT_EQ(c.on(*parked), parked_before);
        b.OnClicked();
        EXPECT_EQ(c.on(*driven), before);
    }
    // One indicator replaces the other.
    button(DashboardButtonType::LeftIndicator).OnClicked();
    // The left indicator is still on when the right one is pressed. The indicator is a single
    // value, so finding Right also proves that Left has gone out.
    button(DashboardButtonType::RightIndicator).OnClicked();
    EXPECT_EQ(driven->indicator, engine::VehicleIndicator::Right);
}

TEST_F(DashboardTest, TheGameSubclassKeepsTheBaseAndOverridesTheGearChange) {
    const engine::TypeInfo* info = w.types().find("GearButtonWithPictures");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    // The exact list fixes the order, base fields before the subclass's own.
    for (const engine::Field* f : info->all_fields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "buttonType", "gearDirection", "Drive", "Reverse"}));
    EXPECT_TRUE(info->is_a(*w.types().find("DashboardButton")));

    // The click is wired to the component name "DashboardButton" although the object carries the
    // subclass, so the hook-up has to accept a derived type. The enum value is given by its name,
    // "Gear".
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Truck", "components": [{"type": "VehicleController", "currentGear": 1}]},
        {"name": "GearBtn", "components": [
            {"type": "Image"},
            {"type": "GearButtonWithPictures", "buttonType": "Gear", "Drive": "d", "Reverse": "4"},
            {"type": "Button", "onClick": [{"target": "GearBtn", "component": "DashboardButton", "method": "OnClicked"}]}
        ]}
    ]})"));
    GameObject* btn = w.find("GearBtn");
    ASSERT_NE(btn, nullptr);
    auto* gear = btn->get_component<GearButtonWithPictures>();
    auto* truck = w.find("Truck")->get_component<VehicleController>();
    EXPECT_EQ(gear->buttonType, DashboardButtonType::Gear);
    EXPECT_EQ(gear->Drive, "d");

    // Goes the whole way a tap does: the Button calls OnClicked on the base type, and that reaches
    // the overridden ChangeGear. With gearDirection at 1 after enabling, the truck goes to -1 and
    // the picture becomes the Reverse string.
    ASSERT_TRUE(btn->get_component<engine::Button>()->click());
    EXPECT_EQ(gear->presses, 1) << "the override ran through the base's operation";
    EXPECT_EQ(truck->gear(), -1);
    EXPECT_EQ(btn->get_component<engine::Image>()->sprite, "4");

    // Called by name on the subclass's own table, as the hook-up sequence does.
    info->operation("ChangeGear")->call(*gear, {});
    EXPECT_EQ(truck->gear(), 0);
    EXPECT_EQ(btn->get_component<engine::Image>()->sprite, "d");
}

}  // namespace
}  // namespace convoy_test
