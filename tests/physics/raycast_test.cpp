// Ray casts: the nearest enabled collider, triggers only on request, changes seen at once.
#include <gtest/gtest.h>

#include "engine/physics/raycast.h"
#include "physics_fixture.h"

namespace convoy_test {
namespace {

using engine::GameObject;
using engine::RaycastHit;
using engine::Vec3;

TEST(Raycast, HitsTheNearestEnabledColliderAndSkipsTriggersUnlessAsked) {
    PhysicsScene s;
    GameObject& gate = s.trigger_box("Gate", {3, 0, 0}, {1, 4, 4});
    GameObject& near = s.box("Near", {5, 0, 0}, {1, 1, 1}, 0);
    GameObject& far = s.box("Far", {10, 0, 0}, {1, 1, 1}, 0);
    s.run(1);

    RaycastHit hit;
    ASSERT_TRUE(engine::raycast(s.world, {}, {2, 0, 0}, 100, hit));
    EXPECT_EQ(hit.object, &near);
    EXPECT_EQ(hit.collider, near.get_component<engine::BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5, 1e-4);
    EXPECT_NEAR(hit.point.x, 4.5, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);

    ASSERT_TRUE(engine::raycast(s.world, {}, {1, 0, 0}, 100, hit, true));
    EXPECT_EQ(hit.object, &gate);
    EXPECT_FALSE(engine::raycast(s.world, {}, {1, 0, 0}, 4, hit));

    // Switched off or hidden between steps: the very next ray already passes through.
    near.get_component<engine::BoxCollider>()->set_enabled(false);
    ASSERT_TRUE(engine::raycast(s.world, {}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.object, &far);
    far.set_active(false);
    EXPECT_FALSE(engine::raycast(s.world, {}, {1, 0, 0}, 100, hit));
    // And one just added is there.
    GameObject& late = s.box("Late", {7, 0, 0}, {1, 1, 1}, 0);
    ASSERT_TRUE(engine::raycast(s.world, {}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.object, &late);
}

TEST(Raycast, WithoutPhysicsThereIsNothingToHit) {
    engine::World w;
    RaycastHit hit;
    hit.distance = 7;
    EXPECT_FALSE(engine::raycast(w, {}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0);
}

}  // namespace
}  // namespace convoy_test
