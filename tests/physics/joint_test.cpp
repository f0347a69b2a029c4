// Joints hold bodies together on real Bullet while one of them is pushed about.
#include <gtest/gtest.h>

#include "engine/physics/ball_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

TEST(Joint, AHingeKeepsTwoBodiesTogetherAndTurningOnlyAboutItsAxis) {
    PhysicsScene s;
    GameObject& a = s.box("A", {0, 5, 0});
    GameObject& b = s.box("B", {1.2, 5, 0});
    // Without gravity the pair doesn't fall, so the push below is the only load on the hinge.
    for (GameObject* o : {&a, &b}) o->get_component<Rigidbody>()->useGravity = false;
    auto* hinge = a.add_component<engine::HingeJoint>();
    hinge->connectedBody = b.get_component<Rigidbody>();
    // The pin lies midway between the centres at x = 0 and x = 1.2. In B's own frame the same
    // point is -0.6, which is why the loop compares those two local points.
    hinge->anchor = {0.6, 0, 0};
    hinge->axis = {0, 1, 0};
    s.run(1);

    auto* push = b.get_component<Rigidbody>();
    double worst_gap = 0;
    double worst_tilt = 0;
    for (int i = 0; i < 100; ++i) {
        // The point is recomputed from B's current pose, so it stays on B's outer face as B
        // swings, 1.1 m from the pin. The force itself keeps the same direction.
        push->add_force_at_position({0, 0, 5}, b.transform().transform_point({0.5, 0, 0}));
        s.run(1);
        const Vec3 pin_a = a.transform().transform_point({0.6, 0, 0});
        const Vec3 pin_b = b.transform().transform_point({-0.6, 0, 0});
        worst_gap = std::max(worst_gap, Vec3::distance(pin_a, pin_b));
        // One minus the cosine of the angle between the two up axes: 0 when they are parallel. The
        // bound of 1e-3 allows about 2.6 degrees.
        worst_tilt = std::max(worst_tilt, 1 - a.transform().up().dot(b.transform().up()));
    }
    EXPECT_LT(worst_gap, 0.01);
    EXPECT_LT(worst_tilt, 1e-3);
    EXPECT_GT(b.transform().position().z, 0.5);
    // B swung about the pin: the two bodies no longer point the same way.
    EXPECT_LT(a.transform().forward().dot(b.transform().forward()), 0.99);
}

TEST(Joint, AHingeStopsAtItsLimits) {
    // One sign of torque presses the door against the upper limit, the other against the lower.
    for (double push : {40.0, -40.0}) {
        PhysicsScene s;
        GameObject& door = s.box("Door", {0, 5, 0}, {2, 1, 0.1});
        door.get_component<Rigidbody>()->useGravity = false;
        auto* hinge = door.add_component<engine::HingeJoint>();
        // With no connectedBody set, the hinge holds the door to the world. The anchor is the
        // door's edge, at world (-1, 5, 0), and the last check expects it to still be there.
        hinge->anchor = {-1, 0, 0};
        hinge->axis = {0, 1, 0};
        hinge->useLimits = true;
        hinge->limits = {-30, 30};
        for (int i = 0; i < 150; ++i) {
            // The torque is applied again before each step, so the door is still being pushed
            // against its stop when the angle is read.
            door.get_component<Rigidbody>()->add_torque({0, push, 0});
            s.run(1);
        }
        // The angle between two rotations has no sign, so both directions are expected to give 30.
        const double angle = engine::Quat::angle(door.transform().rotation(), engine::Quat::identity());
        EXPECT_NEAR(angle, 30, 3) << push;
        EXPECT_LT(Vec3::distance(door.transform().transform_point({-1, 0, 0}), {-1, 5, 0}), 0.01) << push;
    }
}

TEST(Joint, ABallJointHoldsABodyToTheWorldAtItsAnchor) {
    PhysicsScene s;
    GameObject& bob = s.box("Bob", {0, 5, 0});
    // The anchor is 1.5 above the centre, outside the box, which makes the body a pendulum hung
    // from world (0, 6.5, 0).
    bob.add_component<engine::BallJoint>()->anchor = {0, 1.5, 0};
    bob.get_component<Rigidbody>()->set_velocity({3, 0, 0});
    double highest = 0;
    for (int i = 0; i < 200; ++i) {
        s.run(1);
        ASSERT_LT(Vec3::distance(bob.transform().transform_point({0, 1.5, 0}), {0, 6.5, 0}), 0.005) << "step " << i;
        // The peak is tracked because the last step can fall anywhere in the swing. A point mass
        // starting at 3 m/s would rise 9 / 19.62, about 0.46, so a peak above 5.3 is within reach.
        highest = std::max(highest, bob.transform().position().y);
    }
    // It swung up on its pin and came back.
    EXPECT_GT(highest, 5.3);
    EXPECT_LT(bob.transform().position().y, highest);
}

}  // namespace
}  // namespace convoy_test
