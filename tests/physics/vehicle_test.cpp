// A four-wheel raycast vehicle on the ground plane: steady contact, drive, brakes, steering, trigger
// pads that must not hold it up, and a braked stop on a slope that stays put.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics_fixture.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// The truck's weight shared by four wheels placed symmetrically about its centre, about 3679 N
// each.
constexpr double kLoadPerWheel = 1500 * 9.81 / 4;
// Must equal the spring value set in make_vehicle. Dividing the load by it gives the expected
// compression, 3679 / 50000 or about 0.074.
constexpr double kSpring = 50000;

TEST(Vehicle, SettlesOnItsWheelsAndKeepsContactSteadily) {
    PhysicsScene s;
    s.ground();
    Vehicle v = make_vehicle(s, {0, 1, 0});
    // Two seconds for the suspension to come to rest; the height read next is the baseline for the
    // sway.
    s.run(100);
    const double height = v.body->transform().position().y;
    int lost = 0;
    double sway = 0;
    for (int i = 0; i < 250; ++i) {
        s.run(1);
        // Counts the steps in which at least one wheel is off the ground.
        lost += !v.all_grounded();
        sway = std::max(sway, std::fabs(v.body->transform().position().y - height));
    }
    EXPECT_EQ(lost, 0);
    EXPECT_LT(sway, 0.002);
    for (const auto* w : v.wheels) {
        EXPECT_NEAR(w->compression(), kLoadPerWheel / kSpring, 0.01);
        engine::WheelHit hit;
        ASSERT_TRUE(w->get_ground_hit(hit));
        EXPECT_NEAR(hit.point.y, 0, 1e-3);
        EXPECT_NEAR(hit.force, kLoadPerWheel, kLoadPerWheel * 0.05);
        Vec3 centre;
        Quat turn;
        w->get_world_pose(centre, turn);
        // A wheel standing on the plane at y = 0 has its centre one radius, 0.4, above it.
        EXPECT_NEAR(centre.y, 0.4, 1e-3);
    }
}

TEST(Vehicle, MotorTorqueDrivesItForwardAndBrakesStopIt) {
    PhysicsScene s;
    s.ground();
    Vehicle v = make_vehicle(s, {0, 1, 0});
    s.run(50);
    v.drive(800);
    s.run(150);
    const Vec3 moved = v.body->transform().position();
    EXPECT_GT(moved.z, 2);
    EXPECT_LT(std::fabs(moved.x), 0.1);
    EXPECT_GT(v.rb->velocity().z, 1);
    EXPECT_GT(v.wheels[2]->rpm(), 10);

    // This call also sets the motor torque back to zero, so the brakes don't work against the
    // drive.
    v.drive(0, 3000);
    s.run(150);
    EXPECT_LT(v.rb->velocity().length(), 0.05);
    const Vec3 stopped = v.body->transform().position();
    s.run(100);
    // A second look two seconds later catches slow creep that the speed check alone could let
    // through.
    EXPECT_LT(Vec3::distance(v.body->transform().position(), stopped), 0.001);
}

TEST(Vehicle, SteerAngleTurnsItToTheRight) {
    PhysicsScene s;
    s.ground();
    Vehicle v = make_vehicle(s, {0, 1, 0});
    s.run(50);
    v.drive(800, 0, 20);
    s.run(200);
    EXPECT_GT(v.body->transform().position().x, 1);
    const Vec3 heading = v.body->transform().forward();
    EXPECT_GT(heading.x, 0.2);
    Vec3 centre;
    Quat turn;
    v.wheels[0]->get_world_pose(centre, turn);
    // The front wheel's axle is turned 20 degrees from the body's (its spin is about the axle).
    EXPECT_NEAR((turn * Vec3::right()).dot(v.body->transform().right()), std::cos(20 * std::numbers::pi / 180), 1e-3);
    // The cosine above is the same for a left and a right turn; this check tells them apart.
    // Turned right by 20 degrees, the axle points partly backwards, giving -sin 20, about -0.34.
    EXPECT_LT((turn * Vec3::right()).dot(v.body->transform().forward()), -0.3);
}

TEST(Vehicle, ATriggerPadUnderItDoesNotHoldItUp) {
    // Returns the four wheel compressions followed by the body height, so the runs with and
    // without the pad can be compared entry by entry. The log is copied out because the scene ends
    // with the lambda.
    auto settle = [](bool pad, std::vector<std::string>& heard) {
        PhysicsScene s;
        s.ground();
        // The pad's top is at y = 0.2. If the wheels rested on it, the truck would stand about 0.2
        // higher, far beyond the 1e-5 allowed below.
        if (pad) s.listen(s.trigger_box("Pad", {0, 0.1, 0}, {10, 0.2, 10}), "pad");
        Vehicle v = make_vehicle(s, {0, 1, 0});
        s.run(100);
        heard = s.log;
        std::vector<double> compression;
        for (const auto* w : v.wheels) compression.push_back(w->compression());
        compression.push_back(v.body->transform().position().y);
        return compression;
    };
    std::vector<std::string> none, heard;
    const std::vector<double> bare = settle(false, none);
    const std::vector<double> padded = settle(true, heard);
    ASSERT_EQ(bare.size(), padded.size());
    for (std::size_t i = 0; i < bare.size(); ++i) EXPECT_NEAR(padded[i], bare[i], 1e-5) << i;
    // The wheels themselves do enter the pad.
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), std::string("pad enter ") + wheel), heard.end()) << wheel;
    }
}

TEST(Vehicle, ABrakedVehicleStaysPutOnASlopeAndRollsWithout) {
    auto drift = [](double brake) {
        PhysicsScene s;
        const Quat tilt = Quat::euler(-8, 0, 0);
        s.ground().transform().set_rotation(tilt);
        // Ground, starting offset and body all take the same tilt, so the truck starts one unit
        // from the slope along its normal, with its wheels square to it.
        Vehicle v = make_vehicle(s, tilt * Vec3{0, 1, 0});
        v.body->transform().set_rotation(tilt);
        v.drive(0, brake);
        s.run(100);
        // Movement is measured only after two seconds, so settling on the suspension doesn't count
        // as drift.
        const Vec3 parked = v.body->transform().position();
        s.run(250);
        return Vec3::distance(v.body->transform().position(), parked);
    };
    EXPECT_LT(drift(3000), 0.001);
    EXPECT_GT(drift(0), 0.5);
}

TEST(Vehicle, LooseCargoRidesAlongWithoutCreeping) {
    PhysicsScene s;
    s.ground();
    Vehicle v = make_vehicle(s, {0, 1, 0});
    GameObject& crate = s.box("Crate", {0, 1.8, 0}, {1, 1, 1}, 100);
    s.run(50);
    // The crate's place is taken in the truck's own frame, so the truck's travel and turning
    // cancel out and only sliding on the truck remains.
    const Vec3 loaded = v.body->transform().inverse_transform_point(crate.transform().position());
    for (int i = 0; i < 600; ++i) {
        const double t = i * kStep;
        // Three seconds of stronger torque, then nine of weaker. The steering period is about 7.9
        // seconds, so the cargo is pulled to both sides.
        v.drive(t < 3 ? 600 : 150, 0, 8 * std::sin(t * 0.8));
        s.run(1);
    }
    // Braking comes before the final comparison, so any slip caused by stopping counts too.
    v.drive(0, 600);
    s.run(150);
    EXPECT_GT(v.body->transform().position().length(), 50);
    // One friction direction in the solver lets it creep about 1 cm over this drive.
    EXPECT_LT(Vec3::distance(v.body->transform().inverse_transform_point(crate.transform().position()), loaded), 0.005);
}

}  // namespace
}  // namespace convoy_test
