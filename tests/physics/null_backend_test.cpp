// The null backend: what headless worlds without a simulation get from it — bodies stay where
// they were put, ray casts miss, no trigger or collision is ever reported.
#include <gtest/gtest.h>

#include "engine/physics/null/null_factory.h"
#include "engine/physics/raycast.h"
#include "physics_fixture.h"

namespace convoy_test {
namespace {

using engine::Vec3;

TEST(NullBackend, BodiesKeepTheirPosesRaysMissAndNothingIsReported) {
    PhysicsScene s(engine::make_null_physics_backend());
    s.ground();
    engine::GameObject& falling = s.box("Falling", {0, 5, 0});
    falling.get_component<engine::Rigidbody>()->set_velocity({3, 0, 0});
    s.listen(falling, "falling");
    s.listen(s.trigger_box("Zone", {0, 5, 0}, {4, 4, 4}), "zone");
    s.run(50);
    EXPECT_EQ(falling.transform().position(), (Vec3{0, 5, 0}));

    // A script's teleport still lands.
    falling.transform().set_position({1, 2, 3});
    s.run(1);
    EXPECT_EQ(falling.transform().position(), (Vec3{1, 2, 3}));

    engine::RaycastHit hit;
    EXPECT_FALSE(engine::raycast(s.world, {0, 10, 0}, {0, -1, 0}, 100, hit, true));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(s.log.empty()) << s.log.front();
}

}  // namespace
}  // namespace convoy_test
