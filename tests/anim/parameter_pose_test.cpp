// ParameterPose: a part follows its Animator's parameter from its rest pose, at once or at its
// speed on game time, whatever the parameter's type; a misspelt parameter is logged once.
#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/parameter_pose.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using engine::Vec3;

// Steps a small world in which a Door hangs under a Body that holds an Animator, whose controller
// is parsed from inline JSON with one bool and one float parameter. A test puts a ParameterPose on
// a part, changes the parameter on the Animator and runs fixed frames. It then reads the value the
// pose shows and, for the bool, the door's transform, so control passes from the parameter through
// the world's frames to the part.
constexpr double kFrame = 1.0 / 60;

class ParameterPoseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::install_anim(world).is_ok());
        std::shared_ptr<const engine::AnimatorController> controller;
        engine::Status s = engine::AnimatorController::parse(
            R"({"parameters": [{"name": "Open", "type": "bool"}, {"name": "Tilt", "type": "float"}],
                "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]}]})",
            "door.json", controller);
        ASSERT_TRUE(s.is_ok()) << s.message();
        engine::GameObject& body = world.create_object("Body");
        animator = body.add_component<engine::Animator>();
        animator->controller = engine::AnimatorControllerRef(controller);
        door = &world.create_object("Door", &body);
        // A rest position off the origin tells an offset from an absolute position: the pose (0,
        // -1, 0) must end at (1, 1, 3), not at (0, -1, 0).
        door->transform().set_local_position({1, 2, 3});
        door->transform().set_local_scale({1, 1, 1});
    }
    engine::ParameterPose& pose_on(engine::GameObject& part, const char* parameter) {
        auto* p = part.add_component<engine::ParameterPose>();
        p->parameter = parameter;
        return *p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }

    engine::World world;
    engine::Animator* animator = nullptr;
    engine::GameObject* door = nullptr;
};

TEST_F(ParameterPoseTest, ABoolSwingsThePartFromItsRestPoseAtItsSpeed) {
    engine::ParameterPose& p = pose_on(*door, "Open");
    p.rotation = {0, 0, 90};
    p.position = {0, -1, 0};
    p.scale = {0, 0, 2};
    p.speed = 2;
    // Open is still false here, and the test never sets p.animator, so this frame must find it.
    frames(1);
    EXPECT_EQ(p.animator.get(), animator) << "the nearest Animator up the parents";
    animator->set_bool("Open", true);
    frames(15);  // a quarter of a second at 2 a second: half way
    EXPECT_NEAR(p.shown(), 0.5, 1e-9);
    // Half of each offset is added to the rest pose: y is 2 - 0.5 = 1.5, and the z scale is 1 +
    // 0.5 * 2 = 2.
    EXPECT_LT((door->transform().local_position() - Vec3{1, 1.5, 3}).length(), 1e-9);
    EXPECT_LT((door->transform().local_scale() - Vec3{1, 1, 2}).length(), 1e-9);
    // Comparing a turned vector avoids comparing quaternions, where q and -q are the same
    // rotation.
    const Vec3 turned = door->transform().local_rotation() * Vec3{1, 0, 0};
    EXPECT_LT((turned - engine::Quat::euler({0, 0, 45}) * Vec3{1, 0, 0}).length(), 1e-9);
    // At 2 a second this is time for a travel of 2 with only 0.5 left, so the value has to stop at
    // 1.
    frames(60);
    EXPECT_DOUBLE_EQ(p.shown(), 1);
    animator->set_bool("Open", false);
    frames(60);
    EXPECT_DOUBLE_EQ(p.shown(), 0);
    EXPECT_LT((door->transform().local_position() - Vec3{1, 2, 3}).length(), 1e-9);
}

TEST_F(ParameterPoseTest, AFloatIsFollowedAtOnceWithoutASpeedAndAMisspeltNameIsLoggedOnce) {
    engine::ParameterPose& tilt = pose_on(*door, "Tilt");
    tilt.rotation = {0, 0, 30};
    engine::GameObject& other = world.create_object("Flap", door);
    pose_on(other, "Tlit");
    // A negative value shows that a float is not held to the range 0 to 1.
    animator->set_float("Tilt", -0.5f);
    frames(1);
    EXPECT_DOUBLE_EQ(tilt.shown(), -0.5);
    frames(10);
    EXPECT_EQ(world.log().count("no parameter \"Tlit\""), 1u);
}

}  // namespace
