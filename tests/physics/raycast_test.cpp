// Ray casts: the nearest enabled collider, triggers only on request, changes seen at once.
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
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

// A primitive mesh collider has the size of the 1 m primitive the renderer draws for the same
// mesh name, so what is hit is what is seen.
TEST(Raycast, PrimitiveMeshCollidersMatchTheDrawnPrimitives) {
    struct Case {
        const char* mesh;
        Vec3 down_hit;   // a ray straight down onto its centre stops this high
        Vec3 side_from;  // a ray along +x from here
        double side_hit; // hits at this x
    };
    const Case cases[] = {
        {"box", {0, 0.5, 0}, {-5, 0, 0}, -0.5},
        {"cylinder", {0, 0.5, 0}, {-5, 0, 0}, -0.5},
        {"wheel", {0, 0.5, 0}, {-5, 0, 0}, -0.5},
        {"plane", {0, 0, 0}, {-5, -0.005, 0}, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        PhysicsScene s;
        GameObject& o = s.world.create_object(c.mesh);
        o.add_component<engine::MeshCollider>()->mesh = c.mesh;
        s.run(1);
        RaycastHit hit;
        ASSERT_TRUE(engine::raycast(s.world, {0, 5, 0}, {0, -1, 0}, 10, hit));
        EXPECT_NEAR(hit.point.y, c.down_hit.y, 1e-3);
        ASSERT_TRUE(engine::raycast(s.world, c.side_from, {1, 0, 0}, 10, hit));
        EXPECT_NEAR(hit.point.x, c.side_hit, 1e-3);
        EXPECT_FALSE(engine::raycast(s.world, {0.6, 5, 0.6}, {0, -1, 0}, 10, hit)) << "past its edge";
    }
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
