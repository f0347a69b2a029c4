// The showroom cameras on the real menu scene: the garage's pitch limits under a drag, the
// distance springing back after a zoom and moving out a tenth of the gap per frame for the big
// truck, and the turntable and the circling light standing still while the game is paused.
#include <gtest/gtest.h>

#include <cmath>

#include "game/menu/camera_move.h"
#include "game/menu/rotation_camera.h"
#include "game/menu/tcs_orbit_camera.h"
#include "tests/menu/menu_visit.h"

namespace convoy_test {
namespace {

// Dereferences without a check, so it needs a loaded scene with a MainCamera that carries a
// CameraMove.
CameraMove& orbit(MenuVisit& v) { return *v.world.find("MainCamera")->get_component<CameraMove>(); }

// Measures from the camera to the orbit's target, so it must not be called once a test has reset
// that target.
double distance_to_pivot(MenuVisit& v) {
    const engine::Vec3 d = v.world.find("MainCamera")->transform().position() -
                           orbit(v).target->transform().position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(ShowroomCamera, ADragStopsAtTheGaragePitchLimits) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    const struct {
        double drag;
        // The cases share one scene and depend on their order: each drag starts from the pitch the
        // last one left. A negative drag raises the pitch, up to 40, and a positive one lowers it,
        // down to 11.
        float pitch;
    } cases[] = {{-100, 40}, {100, 11}, {-3, 18.5f}};
    for (const auto& c : cases) {
        if (c.drag == -3) {
            v.world.input().set_axis("Mouse Y", 1);  // to 11 - 2.5 = the limit, then up by 3 × 2.5
            v.frames(1);
        }
        v.world.input().set_axis("Mouse Y", c.drag);
        v.frames(1);
        // The axis keeps its value until it is set again, so it is zeroed here to keep the drag
        // from acting in later frames.
        v.world.input().set_axis("Mouse Y", 0);
        EXPECT_FLOAT_EQ(orbit(v).orbit_y(), c.pitch) << c.drag;
        const double pitch = v.world.find("MainCamera")->transform().euler_angles().x;
        EXPECT_NEAR(pitch, c.pitch, 1e-3) << "the camera itself looks down at that pitch";
    }
    v.world.input().set_axis("Mouse X", 4);
    v.frames(1);
    v.world.input().set_axis("Mouse X", 0);
    EXPECT_FLOAT_EQ(orbit(v).orbit_x(), 20) << "a yaw of horizontalSpeed per unit of drag";
    EXPECT_NEAR(distance_to_pivot(v), 5, 1e-3);
}

TEST(ShowroomCamera, AZoomSpringsBackAndTheBigTruckMovesTheCameraOutGradually) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    v.world.input().set_axis("Mouse ScrollWheel", 0.3);
    v.frames(1);
    v.world.input().set_axis("Mouse ScrollWheel", 0);
    // One frame of scrolling brings the camera from 5 to under 3, which shows that the zoom worked
    // before the spring back is tested.
    EXPECT_LT(distance_to_pivot(v), 3) << "the zoom moves it for a moment";
    v.frames(10);
    EXPECT_NEAR(distance_to_pivot(v), 5, 1.1) << "and it springs back within a few frames";
    v.frames(150);
    EXPECT_NEAR(distance_to_pivot(v), 5, 1e-4);

    ASSERT_TRUE(v.tap("CarSelectionPanel/PreviousBtn"));  // slot 3, the big hauler
    EXPECT_EQ(v.menu().current_slot(), 3);
    // Taken before the first frame after the switch, so the loop's first comparison is against the
    // old distance of about 5.
    double last = distance_to_pivot(v);
    v.frames(1);
    // The gap is 6 - 5 = 1, so the first frame ends at about 5.1. Closing a tenth of what is left
    // each time gives 5.19 and 5.271 next, so the distance grows in each of the five frames below
    // and is practically 6 after 120 more.
    EXPECT_NEAR(distance_to_pivot(v) - 5, 0.1 * (6 - 5), 1e-3) << "a tenth of the gap in the first frame";
    for (int i = 0; i < 5; ++i) {
        v.frames(1);
        EXPECT_GT(distance_to_pivot(v), last);
        last = distance_to_pivot(v);
    }
    v.frames(120);
    EXPECT_NEAR(distance_to_pivot(v), 6, 0.01);
    EXPECT_FLOAT_EQ(orbit(v).orbitSettings.minDistance, 6);
}

TEST(ShowroomCamera, WithoutATargetTheOrbitCamerasLeaveThemselvesAlone) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    auto* light = v.world.find("garage/KeyLight");
    ASSERT_TRUE(light);
    auto* circling = light->get_component<TCS_OrbitCamera>();
    // Both targets are cleared after the garage is open, and the drag below would turn the camera
    // if it still had one. The positions are compared exactly, so even a tiny drift fails.
    orbit(v).target.reset();
    circling->target.reset();
    const engine::Vec3 camera_at = v.world.find("MainCamera")->transform().position();
    const engine::Vec3 light_at = light->transform().position();
    v.world.input().set_axis("Mouse X", 5);
    v.frames(10);
    EXPECT_EQ(v.world.find("MainCamera")->transform().position(), camera_at);
    EXPECT_EQ(light->transform().position(), light_at);
}

TEST(ShowroomCamera, TheTurntableAndTheCirclingLightTurnOnGameTime) {
    MENU_VISIT(v);
    ASSERT_TRUE(v.tap("mainMenuPanel/GarageBtn"));
    engine::GameObject* table = v.world.find("garage/Turntable");
    engine::GameObject* light = v.world.find("garage/KeyLight");
    const float spin = table->get_component<RotationCamera>()->speed;
    ASSERT_GT(spin, 0);
    const double yaw = table->transform().euler_angles().y;
    v.seconds(1);
    // Adding 360 before fmod keeps the difference positive when the yaw wraps: from 350 to 10 it
    // is -340 + 360 = 20. This holds for less than one turn per second.
    EXPECT_NEAR(std::fmod(table->transform().euler_angles().y - yaw + 360, 360), spin, 0.05);
    const float circled = light->get_component<TCS_OrbitCamera>()->x;
    // The frames below still run with the game time stopped, so an angle advanced by frame count
    // or real time would show up here.
    v.world.time().set_time_scale(0);
    v.frames(30);
    EXPECT_EQ(light->get_component<TCS_OrbitCamera>()->x, circled) << "still while paused";
}

}  // namespace
}  // namespace convoy_test
