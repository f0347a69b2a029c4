// Trigger and collision callbacks: the enter/stay/exit timeline against the true shapes, exits when
// a side goes away, which pairs never report, who hears what and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

// A shape moving at constant velocity past a static trigger, and the exact overlap test for it.
struct PassCase {
    const char* name;
    std::function<void(PhysicsScene&)> build_trigger;
    Vec3 start;
    Vec3 velocity;
    std::function<bool(const Vec3&)> overlaps;
};

TEST(Trigger, EnterStayAndExitFollowTheTrueOverlapStepByStep) {
    const PassCase cases[] = {
        {"box crossed by a ball",
         [](PhysicsScene& s) { s.trigger_box("Zone", {5, 0, 0}, {2, 2, 2}); },
         {0.05, 0, 0}, {5, 0, 0},
         [](const Vec3& p) { return p.x + 0.5 > 4 && p.x - 0.5 < 6; }},
        // Passing the corner of the ball's bounding box: boxes meet long before the shapes do.
        {"ball grazed by a ball",
         [](PhysicsScene& s) {
             GameObject& o = s.world.create_object("Zone");
             auto* ball = o.add_component<engine::SphereCollider>();
             ball->radius = 1;
             ball->isTrigger = true;
         },
         {-2.025, 0, 1.3}, {2.5, 0, 0},
         [](const Vec3& p) { return p.length() < 1.5; }},
    };
    for (const PassCase& c : cases) {
        PhysicsScene s;
        c.build_trigger(s);
        s.listen(*s.world.find("Zone"), "zone");
        GameObject& ball = s.world.create_object("Ball");
        ball.transform().set_position(c.start);
        ball.add_component<engine::SphereCollider>()->radius = 0.5f;
        auto* rb = ball.add_component<Rigidbody>();
        rb->useGravity = false;
        rb->angularDrag = 0;
        rb->set_velocity(c.velocity);

        std::vector<std::string> expected;
        bool inside = false;
        int overlapping_steps = 0;
        for (int i = 0; i < 100; ++i) {
            s.run(1);
            const bool now = c.overlaps(ball.transform().position());
            if (now) expected.push_back(inside ? "zone stay Ball" : "zone enter Ball");
            else if (inside) expected.push_back("zone exit Ball");
            overlapping_steps += now;
            inside = now;
        }
        EXPECT_GT(overlapping_steps, 5) << c.name;
        EXPECT_EQ(s.log, expected) << c.name;
    }
}

// The largest gap between two boxes over their fifteen separating axes: above zero they are
// apart, below zero they overlap by at least that much.
double box_gap(const GameObject& a, const Vec3& size_a, const GameObject& b, const Vec3& size_b) {
    const engine::Transform& ta = a.transform();
    const engine::Transform& tb = b.transform();
    const Vec3 axes_a[3] = {ta.right(), ta.up(), ta.forward()};
    const Vec3 axes_b[3] = {tb.right(), tb.up(), tb.forward()};
    const Vec3 half_a = size_a / 2, half_b = size_b / 2;
    const Vec3 between = tb.position() - ta.position();
    double gap = -1e9;
    auto axis = [&](const Vec3& l) {
        if (l.length() < 1e-9) return;
        const Vec3 u = l.normalized();
        const double ra = half_a.x * std::fabs(axes_a[0].dot(u)) + half_a.y * std::fabs(axes_a[1].dot(u)) +
                          half_a.z * std::fabs(axes_a[2].dot(u));
        const double rb = half_b.x * std::fabs(axes_b[0].dot(u)) + half_b.y * std::fabs(axes_b[1].dot(u)) +
                          half_b.z * std::fabs(axes_b[2].dot(u));
        gap = std::max(gap, std::fabs(between.dot(u)) - ra - rb);
    };
    for (int i = 0; i < 3; ++i) {
        axis(axes_a[i]);
        axis(axes_b[i]);
        for (int j = 0; j < 3; ++j) axis(axes_a[i].cross(axes_b[j]));
    }
    return gap;
}

// Boxes tumbling past a tilted zone, one body of a single box and one of two (a cab on a bed):
// every step where the boxes' true shapes are clearly apart or clearly overlapping, the zone
// says so. Bullet rounds box edges by a few centimetres, so steps in that band are not judged.
struct TumbleCase {
    const char* name;
    Vec3 start;
    Vec3 velocity;
    Vec3 spin;
    bool with_cab;
};

TEST(Trigger, TumblingBoxesAreInsideExactlyWhileTheirTrueShapesOverlap) {
    constexpr double kRounded = 0.15;
    const Vec3 zone_size{3, 2, 2}, bed_size{1, 0.6, 2.4}, cab_size{1, 0.8, 0.8};
    const TumbleCase cases[] = {
        {"a box spinning about two axes", {0, 0.4, -0.3}, {4, 0, 0.3}, {1.5, 2.5, 0}, false},
        {"a bed with its cab rolling past the corner", {0, 1.9, 1.6}, {3, -0.2, 0}, {0.7, 0, 2.2}, true},
        {"a box spinning fast across the zone's top edge", {1, 1.5, 0}, {2.5, 0, 0}, {0, 6, 3}, false},
    };
    for (const TumbleCase& c : cases) {
        PhysicsScene s;
        GameObject& zone = s.trigger_box("Zone", {5, 0, 0}, zone_size);
        zone.transform().set_euler_angles({10, 30, 5});
        s.listen(zone, "zone");
        GameObject& bed = s.box("Bed", c.start, bed_size);
        auto* rb = bed.get_component<Rigidbody>();
        rb->useGravity = false;
        rb->angularDrag = 0;
        rb->set_velocity(c.velocity);
        rb->set_angular_velocity(c.spin);
        GameObject* cab = nullptr;
        if (c.with_cab) {
            cab = &s.box("Cab", {}, cab_size, 0, &bed);
            cab->transform().set_local_position({0, 0.7, 0.8});
        }
        int judged_in = 0, judged_out = 0;
        for (int step = 0; step < 150; ++step) {
            s.log.clear();
            s.run(1);
            double gap = box_gap(zone, zone_size, bed, bed_size);
            if (cab) gap = std::min(gap, box_gap(zone, zone_size, *cab, cab_size));
            const bool inside = !s.log.empty() && s.log.back().find(" exit ") == std::string::npos;
            if (gap < -kRounded) {
                ++judged_in;
                EXPECT_TRUE(inside) << c.name << ", step " << step << ", gap " << gap;
            } else if (gap > 0.001) {
                ++judged_out;
                EXPECT_FALSE(inside) << c.name << ", step " << step << ", gap " << gap;
            }
        }
        EXPECT_GT(judged_in, 5) << c.name;
        EXPECT_GT(judged_out, 5) << c.name;
    }
}

// A ball resting inside a static zone, both listening, then one side goes away.
struct EndCase {
    const char* name;
    std::function<void(PhysicsScene&)> act;
    std::vector<std::string> heard;  // over the next three frames
};

TEST(Trigger, AnOverlapEndsWithOneExitWhenEitherSideGoesAway) {
    auto ball = [](PhysicsScene& s) { return s.world.find("Ball"); };
    auto zone = [](PhysicsScene& s) { return s.world.find("Holder/Zone"); };
    // Hidden sides hear nothing; a side whose collider or body is merely switched off still has
    // listeners awake. Destroys wait for the end of the frame, which has its step first.
    const std::vector<std::string> stays{"zone stay Ball", "ball stay Zone"};
    const EndCase cases[] = {
        {"ball hidden", [&](PhysicsScene& s) { ball(s)->set_active(false); }, {"zone exit Ball"}},
        {"zone hidden", [&](PhysicsScene& s) { zone(s)->set_active(false); }, {"ball exit Zone"}},
        {"zone's parent hidden", [](PhysicsScene& s) { s.world.find("Holder")->set_active(false); },
         {"ball exit Zone"}},
        {"zone collider disabled",
         [&](PhysicsScene& s) { zone(s)->get_component<engine::BoxCollider>()->set_enabled(false); },
         {"zone exit Ball", "ball exit Zone"}},
        {"ball body disabled", [&](PhysicsScene& s) { ball(s)->get_component<Rigidbody>()->set_enabled(false); },
         {"zone exit Ball", "ball exit Zone"}},
        {"ball destroyed", [&](PhysicsScene& s) { s.world.destroy(*ball(s)); },
         {stays[0], stays[1], "zone exit Ball"}},
        {"zone destroyed", [&](PhysicsScene& s) { s.world.destroy(*zone(s)); }, {stays[0], stays[1], "ball exit Zone"}},
    };
    for (const EndCase& c : cases) {
        PhysicsScene s;
        GameObject& holder = s.world.create_object("Holder");
        GameObject& z = s.trigger_box("Zone", {}, {4, 4, 4});
        z.set_parent(&holder);
        s.listen(z, "zone");
        GameObject& b = s.box("Ball", {}, {1, 1, 1});
        b.get_component<Rigidbody>()->useGravity = false;
        s.listen(b, "ball");
        s.run(3);
        ASSERT_EQ(s.log.size(), 6u) << c.name;
        s.log.clear();

        c.act(s);
        s.run(3);
        EXPECT_EQ(s.log, c.heard) << c.name;
    }
}

struct SilentCase {
    const char* name;
    std::function<void(PhysicsScene&)> build;
    bool reports;
    bool sleeps = false;  // the other side is asleep by the end
};

TEST(Trigger, OnlyPairsWithABodyOnOneSideReport) {
    const SilentCase cases[] = {
        {"static trigger on a static box", [](PhysicsScene& s) { s.box("Other", {}, {1, 1, 1}, 0); }, false},
        {"static trigger on a static trigger", [](PhysicsScene& s) { s.trigger_box("Other", {}, {1, 1, 1}); }, false},
        {"static trigger on a kinematic body",
         [](PhysicsScene& s) { s.box("Other", {}, {1, 1, 1}).get_component<Rigidbody>()->isKinematic = true; }, true},
        {"static trigger on a kinematic trigger",
         [](PhysicsScene& s) {
             GameObject& o = s.trigger_box("Other", {}, {1, 1, 1});
             o.add_component<Rigidbody>()->isKinematic = true;
         },
         true},
        {"static trigger on a dynamic body that falls asleep inside it",
         [](PhysicsScene& s) { s.box("Other", {}, {1, 1, 1}).get_component<Rigidbody>()->useGravity = false; }, true,
         true},
    };
    for (const SilentCase& c : cases) {
        PhysicsScene s;
        s.listen(s.trigger_box("Zone", {}, {4, 4, 4}), "zone");
        c.build(s);
        s.run(150);
        if (c.sleeps) {
            EXPECT_TRUE(s.world.find("Other")->get_component<Rigidbody>()->is_sleeping()) << c.name;
        }
        if (c.reports) {
            ASSERT_EQ(s.log.size(), 150u) << c.name;
            EXPECT_EQ(s.log.front(), "zone enter Other") << c.name;
            EXPECT_EQ(s.log.back(), "zone stay Other") << c.name;
        } else {
            EXPECT_TRUE(s.log.empty()) << c.name;
        }
    }
}

TEST(Trigger, CallbacksReachEnabledComponentsOfBothSidesAndTheBodyInSceneOrder) {
    PhysicsScene s;
    GameObject& cart = s.world.create_object("Cart");
    auto* rb = cart.add_component<Rigidbody>();
    rb->useGravity = false;
    s.listen(cart, "cart");
    GameObject& bumper = s.box("Bumper", {}, {1, 1, 1}, 0, &cart);
    s.listen(bumper, "bumper");
    s.listen(bumper, "bumper-off").set_enabled(false);
    GameObject& zone = s.trigger_box("Zone", {}, {4, 4, 4});
    s.listen(zone, "zone");
    s.run(1);
    // The Rigidbody's object hears about its child collider; the disabled listener hears nothing.
    EXPECT_EQ(s.log, (std::vector<std::string>{"cart enter Zone", "bumper enter Zone", "zone enter Bumper"}));
}

TEST(Trigger, ADestroyedObjectNeverReachesACallback) {
    PhysicsScene s;
    s.listen(s.trigger_box("Zone", {}, {4, 4, 4}), "zone");
    GameObject& b = s.box("Ball", {}, {1, 1, 1});
    b.get_component<Rigidbody>()->useGravity = false;
    s.listen(b, "ball").destroy_self_on_enter = true;
    s.run(5);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter Ball", "ball enter Zone", "zone exit Ball"}));
}

TEST(Collision, EnterNamesTheOtherObjectOnceWhenTouchingBegins) {
    PhysicsScene s;
    GameObject& ground = s.ground();
    Listener& on_ground = s.listen(ground, "ground");
    GameObject& crate = s.world.create_object("Crate");
    crate.transform().set_position({0, 3, 0});
    crate.add_component<Rigidbody>()->mass = 5;
    Listener& on_crate = s.listen(crate, "crate");
    // The shape sits on a child: collisions still name the body's object.
    s.box("Shell", {}, {1, 1, 1}, 0, &crate).transform().set_local_position({});
    s.run(200);

    ASSERT_EQ(on_crate.collisions.size(), 1u);
    ASSERT_EQ(on_ground.collisions.size(), 1u);
    const engine::Collision& hit = on_crate.collisions[0];
    EXPECT_EQ(hit.other, &ground);
    EXPECT_EQ(hit.other_collider, ground.get_component<engine::GroundCollider>());
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    EXPECT_LT(hit.relative_velocity.y, -5);  // about sqrt(2 g 2.5)
    EXPECT_NEAR(hit.point.y, 0, 0.1);
    EXPECT_EQ(on_ground.collisions[0].other, &crate);
    EXPECT_NEAR(on_ground.collisions[0].normal.y, -1, 1e-3);
}

}  // namespace
}  // namespace convoy_test
