// The same scene run twice gives the same transforms bit for bit, whatever memory it lands in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "physics_fixture.h"
#include "tests/support/transform_hash.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Vec3;

struct Outcome {
    // Each step's hash is the seed for the next, so the final value depends on all 600 steps and
    // their order, not just on where the bodies end up.
    std::uint64_t hash = kTransformHashStart;
    std::vector<std::string> log;
    double travelled = 0;
};

Outcome drive_scene() {
    PhysicsScene s;
    s.ground();
    Vehicle v = make_vehicle(s, {0, 1, 0});
    for (int i = 0; i < 6; ++i) {
        const Vec3 drop{-3.0 + i * 1.3, 2.0 + i, 4.0 + i * 0.7};
        GameObject& crate = s.box("Crate" + std::to_string(i), drop, {0.6, 0.6, 0.6}, 30);
        crate.transform().set_euler_angles({i * 7.0, i * 13.0, 0});
    }
    for (int i = 0; i < 3; ++i) {
        s.listen(s.trigger_box("Check" + std::to_string(i), {0, 1, 6.0 + i * 6}, {8, 2, 1}), "check");
    }
    s.listen(*v.body, "truck");

    Outcome out;
    for (int step = 0; step < 600; ++step) {
        // The steer angle swings between -15 and 15 degrees with a period of about 251 steps, so
        // the 600 steps contain turns both ways.
        v.drive(600, 0, 15 * std::sin(step / 40.0));
        s.run(1);
        out.hash = hash_transforms(s.world, out.hash);
    }
    out.log = s.log;
    // This is the straight-line distance from the world origin, with height included, not the
    // length of the path driven.
    out.travelled = v.body->transform().position().length();
    return out;
}

TEST(Determinism, TheSameScenePlaysTheSameBitForBit) {
    const Outcome first = drive_scene();
    const Outcome second = drive_scene();
    // These two checks keep the comparison meaningful: two runs in which nothing moved or no
    // callback fired would also match.
    EXPECT_GT(first.travelled, 10);
    EXPECT_FALSE(first.log.empty());
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.log, second.log);
}

}  // namespace
}  // namespace convoy_test
