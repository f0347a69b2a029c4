// Rigid bodies on real Bullet: resting, switches and drag that act in the very next step, teleports,
// compound bodies from child colliders, friction combine rules and bodies built from a scene file.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/scene_loader.h"
#include "engine/core/visual_poses.h"
#include "engine/core/world.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/raycast.h"
#include "physics_fixture.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::PhysicsMaterial;
using engine::PhysicsMaterialCombine;
using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;

TEST(Body, ABoxFallsAndRestsOnTheGroundWithoutCreeping) {
    PhysicsScene s;
    s.ground();
    GameObject& box = s.box("Box", {0, 3, 0});
    s.run(150);
    const Vec3 rest = box.transform().position();
    EXPECT_NEAR(rest.y, 0.5, 0.005);
    double drift = 0;
    for (int i = 0; i < 500; ++i) {
        s.run(1);
        drift = std::max(drift, Vec3::distance(box.transform().position(), rest));
    }
    EXPECT_LT(drift, 0.001);
    EXPECT_LT(Quat::angle(box.transform().rotation(), Quat::identity()), 0.1);
}

TEST(Body, KinematicAndGravitySwitchesActInTheNextStep) {
    PhysicsScene s;
    GameObject& box = s.box("Box", {0, 50, 0});
    auto* rb = box.get_component<Rigidbody>();
    s.run(10);
    ASSERT_LT(rb->velocity().y, -1.0);

    rb->set_kinematic(true);
    const Vec3 held = box.transform().position();
    s.run(1);
    EXPECT_EQ(box.transform().position(), held);
    s.run(5);
    EXPECT_EQ(box.transform().position(), held);

    rb->set_kinematic(false);
    s.run(1);
    EXPECT_LT(box.transform().position().y, held.y);

    rb->set_use_gravity(false);
    s.run(1);
    const Vec3 coasting = rb->velocity();
    s.run(5);
    EXPECT_NEAR(rb->velocity().y, coasting.y, 1e-5);

    rb->set_use_gravity(true);
    s.run(1);
    EXPECT_NEAR(rb->velocity().y, coasting.y - 9.81 * kStep, 1e-3);

    // Drag written in code: each step keeps 1 - drag * dt of the speed, from the next step on.
    rb->set_use_gravity(false);
    s.run(1);
    const double speed = rb->velocity().length();
    rb->drag = 5;
    s.run(1);
    EXPECT_NEAR(rb->velocity().length(), speed * (1 - 5 * kStep), 1e-3);
    rb->drag = 0;
    s.run(1);
    EXPECT_NEAR(rb->velocity().length(), speed * (1 - 5 * kStep), 1e-3);
}

TEST(Body, ATeleportedBodyArrivesAtRestUnlessGivenAVelocity) {
    PhysicsScene s;
    GameObject& box = s.box("Box", {0, 50, 0});
    auto* rb = box.get_component<Rigidbody>();
    s.run(30);
    ASSERT_LT(rb->velocity().y, -5.0);

    box.transform().set_position({10, 20, 0});
    s.run(1);
    // One step of falling from rest.
    EXPECT_NEAR(rb->velocity().y, -9.81 * kStep, 1e-3);
    EXPECT_NEAR(box.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(box.transform().position().y, 20, 0.01);

    box.transform().set_position({0, 20, 0});
    rb->set_velocity({3, 0, 0});
    s.run(1);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4);
}

// A moving body is drawn between its last two steps by how far game time is into the next one;
// a body just put somewhere by a script, a kinematic one and a plain object are drawn as they are.
TEST(Body, DrawnPoseLiesBetweenTheLastTwoStepsByTheStepFraction) {
    PhysicsScene s;
    GameObject& falling = s.box("Falling", {0, 50, 0});
    GameObject& held = s.box("Held", {5, 50, 0});
    held.get_component<Rigidbody>()->isKinematic = true;
    GameObject& plain = s.world.create_object("Plain");
    s.run(10);
    const engine::VisualPoses* poses = s.world.visual_poses();
    ASSERT_NE(poses, nullptr);

    const double before = falling.transform().position().y;
    s.world.frame(0.02);  // one step: the drawn pose starts at the pose before it
    const double after = falling.transform().position().y;
    ASSERT_LT(after, before);
    Vec3 p;
    Quat q;
    ASSERT_TRUE(poses->pose(falling, p, q));
    EXPECT_NEAR(p.y, before, 1e-9);
    s.world.frame(0.01);  // no step: half way to the next one
    ASSERT_TRUE(poses->pose(falling, p, q));
    EXPECT_NEAR(p.y, (before + after) / 2, 1e-9);
    EXPECT_EQ(falling.transform().position().y, after) << "the simulation's own pose is untouched";

    EXPECT_FALSE(poses->pose(held, p, q));
    EXPECT_FALSE(poses->pose(plain, p, q));
    falling.transform().set_position({0, 80, 0});
    EXPECT_FALSE(poses->pose(falling, p, q)) << "put there since the step: drawn where it was put";
    s.world.frame(0.02);
    ASSERT_TRUE(poses->pose(falling, p, q));
    EXPECT_GT(p.y, 79.99) << "the next step starts from there, not from where it fell";
    EXPECT_LE(p.y, 80.0);
}

TEST(Body, ChildCollidersMoveWithTheRigidbodyAboveThemAndFollowTheirScale) {
    PhysicsScene s;
    s.ground();
    GameObject& cart = s.world.create_object("Cart");
    cart.transform().set_position({0, 3, 0});
    cart.add_component<Rigidbody>()->mass = 10;
    // Only the children carry shapes; each is stretched to 2 m tall by its scale.
    for (double x : {-1.0, 1.0}) {
        GameObject& side = s.box(x < 0 ? "Left" : "Right", {}, {1, 1, 1}, 0, &cart);
        side.transform().set_local_position({x, 0, 0});
        side.transform().set_local_scale({1, 2, 1});
    }
    s.run(200);
    EXPECT_NEAR(cart.transform().position().y, 1.0, 0.01);
    EXPECT_LT(Quat::angle(cart.transform().rotation(), Quat::identity()), 0.5);
    EXPECT_NEAR(cart.find_child("Right")->transform().position().x, 1.0, 0.01);

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::raycast(s.world, {1, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object, cart.find_child("Right"));
    EXPECT_EQ(hit.rigidbody, cart.get_component<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 2.0, 0.01);
}

// Sizes written in code, on a body and on a static shelf, are read at the next step.
TEST(Body, BoxSizesWrittenInCodeTakeEffectAtTheNextStep) {
    PhysicsScene s;
    s.ground();
    GameObject& shelf = s.box("Shelf", {0, 3, 0}, {4, 0.2, 4}, 0);
    GameObject& crate = s.box("Crate", {1.5, 3.7, 0}, {1, 1, 1}, 50);
    GameObject& block = s.box("Block", {-5, 1, 0}, {1, 1, 1}, 50);
    s.run(100);
    ASSERT_NEAR(crate.transform().position().y, 3.6, 0.02);
    ASSERT_NEAR(block.transform().position().y, 0.5, 0.02);

    block.get_component<engine::BoxCollider>()->size = {1, 3, 1};
    shelf.get_component<engine::BoxCollider>()->size = {1, 0.2, 1};
    s.run(150);
    EXPECT_NEAR(block.transform().position().y, 1.5, 0.05) << "the block stands on its new height";
    EXPECT_LT(crate.transform().position().y, 1.0) << "the shrunk shelf no longer holds the crate";
}

struct SlopeCase {
    const char* name;
    PhysicsMaterial box;
    PhysicsMaterial slope;
    bool slides;
};

PhysicsMaterial material(double static_friction, double dynamic_friction, PhysicsMaterialCombine rule) {
    PhysicsMaterial m;
    m.staticFriction = static_cast<float>(static_friction);
    m.dynamicFriction = static_cast<float>(dynamic_friction);
    m.frictionCombine = rule;
    return m;
}

// Distance a box slides in 2 s on a 30 degree slope (tan 30 = 0.58).
double slide(const SlopeCase& c) {
    PhysicsScene s;
    const Quat tilt = Quat::euler(-30, 0, 0);
    GameObject& slope = s.box("Slope", {}, {10, 1, 20}, 0);
    slope.transform().set_rotation(tilt);
    slope.get_component<engine::BoxCollider>()->material = c.slope;
    const Vec3 start = tilt * Vec3{0, 1.0, 0};
    GameObject& box = s.box("Box", start);
    box.transform().set_rotation(tilt);
    box.get_component<engine::BoxCollider>()->material = c.box;
    s.run(100);
    return Vec3::distance(box.transform().position(), start);
}

TEST(Body, FrictionFollowsTheCombineRuleOfTheMaterials) {
    using enum PhysicsMaterialCombine;
    const SlopeCase cases[] = {
        // Bullet on its own would multiply 0.4 and 1.0 and let every one of these slide.
        {"average grips", material(0.4, 0.4, Average), material(1, 1, Average), false},
        {"minimum slides", material(0.4, 0.4, Minimum), material(1, 1, Average), true},
        {"multiply slides", material(0.4, 0.4, Multiply), material(1, 1, Average), true},
        {"maximum grips", material(0.4, 0.4, Average), material(1, 1, Maximum), false},
        {"maximum outranks minimum", material(0.4, 0.4, Minimum), material(1, 1, Maximum), false},
        // At rest the static values decide, even when the dynamic ones would let go.
        {"static friction holds", material(0.7, 0.1, Average), material(0.7, 0.1, Average), false},
        {"low static friction slides", material(0.3, 0.3, Average), material(0.3, 0.3, Average), true},
    };
    for (const SlopeCase& c : cases) {
        const double d = slide(c);
        if (c.slides) EXPECT_GT(d, 0.5) << c.name;
        else EXPECT_LT(d, 0.01) << c.name;
    }
}

TEST(Body, AScenesFieldsBuildTheBodiesItDescribes) {
    PhysicsScene s;
    const char* text = R"({"objects": [
        {"name": "Ground", "components": [{"type": "GroundCollider"}]},
        {"name": "Crate", "position": [0, 4, 0], "components": [
            {"type": "Rigidbody", "mass": 20, "drag": 0},
            {"type": "BoxCollider", "size": [2, 2, 2],
             "material": {"dynamicFriction": 0.2, "frictionCombine": "Minimum"}}]},
        {"name": "Post", "position": [5, 4, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "SphereCollider", "radius": 0.25}]}
    ]})";
    auto scene = std::make_unique<engine::Scene>(s.world, "fixture", -1);
    engine::SceneLoader loader(s.world);
    ASSERT_TRUE(loader.load_text(text, "fixture.json", *scene).is_ok());
    s.world.switch_to(std::move(scene));
    s.run(150);
    GameObject* crate = s.world.find("Crate");
    EXPECT_NEAR(crate->transform().position().y, 1.0, 0.01);
    EXPECT_EQ(crate->get_component<engine::BoxCollider>()->material.frictionCombine, PhysicsMaterialCombine::Minimum);
    EXPECT_EQ(s.world.find("Post")->transform().position(), (Vec3{5, 4, 0}));
}

}  // namespace
}  // namespace convoy_test
