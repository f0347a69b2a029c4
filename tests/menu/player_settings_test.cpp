// The menu's settings in a level: the sensitivity scales wheel and tilt steering (not the
// arrows), and the stored control method is the one the controls panel picks out and Enter takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/screen_buttons.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_inputs.h"
#include "engine/vehicle/vehicle_settings.h"
#include "tests/game/level_visit.h"

namespace convoy_test {
namespace {

// The cases' expected steer with the wheel at half its maximum angle is 0.25 + sensitivity / 2:
// 0.25 at sensitivity 0, 0.5 at 0.5 and 0.75 at 1. The first case stores nothing and expects the
// same as a stored 0.5.
TEST(PlayerSettings, SensitivityScalesTheWheelAndTheTiltUpToFullLock) {
    const struct {
        bool stored;
        float sensitivity;
        double half_wheel;
    } cases[] = {{false, 0, 0.5}, {true, 0.5f, 0.5}, {true, 0, 0.25}, {true, 1, 0.75}};
    for (const auto& c : cases) {
        LevelVisit v(3, 0);
        ASSERT_TRUE(v.status()) << v.status().message();
        // Stored before the scene is loaded again below, so the level under test starts with the
        // value already in the store.
        if (c.stored) v.world.store().set_float("Sensitivity", c.sensitivity);
        ASSERT_TRUE(v.world.load_scene(1));
        v.frames(1);
        v.to_driving_controls();
        auto* settings = engine::vehicle_settings(v.world);
        settings->set_use_steering_wheel_for_steering(true);
        v.frames(1);
        auto* wheel = v.control("SteeringWheel")->get_component<engine::SteeringWheel>();
        wheel->set_angle(wheel->maxAngle / 2);
        EXPECT_NEAR(engine::gather_vehicle_inputs(v.world).steer, c.half_wheel, 1e-9) << c.sensitivity;
        // Twice the angle gives twice the steer until the cap: at sensitivity 1 that is 2 × 0.75 =
        // 1.5, held to 1, while sensitivity 0 reaches just 0.5 with the wheel fully turned.
        wheel->set_angle(wheel->maxAngle);
        EXPECT_NEAR(engine::gather_vehicle_inputs(v.world).steer, std::min(1.0, 2 * c.half_wheel), 1e-9)
            << "never past full lock";
        // The wheel still stands at its maximum angle, so its steering is switched off before the
        // tilt is measured; otherwise two sources would be on at once.
        settings->set_use_steering_wheel_for_steering(false);
        settings->set_use_accelerometer_for_steering(true);
        v.world.input().set_axis("Tilt", -0.5);
        EXPECT_NEAR(engine::gather_vehicle_inputs(v.world).steer, -c.half_wheel, 1e-9) << c.sensitivity;
    }
}

TEST(PlayerSettings, TheStoredControlMethodIsPickedOutAndEnterTakesIt) {
    const struct {
        int color;
        const char* offered;
        bool wheel, tilt;
    } cases[] = {{1, "TiltBtn", false, true}, {2, "SteeringWheelBtn", true, false}, {3, "ArrowsBtn", false, false},
                 {0, "ArrowsBtn", false, false}};
    for (const auto& c : cases) {
        LevelVisit v(2, 0);
        ASSERT_TRUE(v.status()) << v.status().message();
        v.world.store().set_int("Color", c.color);
        ASSERT_TRUE(v.world.load_scene(1));
        v.frames(1);
        GameManager& gm = v.gm();
        for (const char* b : {"TiltBtn", "SteeringWheelBtn", "ArrowsBtn"}) {
            const engine::Color tint = gm.controlsPanel->find_child(b)->get_component<engine::Image>()->color;
            // Color 0 is the odd case: Enter still takes the arrows, but none of the three buttons
            // may be tinted.
            const bool picked = std::string(b) == c.offered && c.color != 0;
            EXPECT_EQ(tint != engine::Color::white(), picked) << "Color " << c.color << ", " << b;
        }
        gm.introductionPanel_Function(1);
        // The controls panel is not there at once after the introduction's button code; these
        // frames let it become active before Enter is tried.
        v.seconds(1.6);
        ASSERT_TRUE(gm.controlsPanel->active_self());
        ASSERT_TRUE(app::tap_primary_button(v.world));
        auto* settings = engine::vehicle_settings(v.world);
        EXPECT_EQ(settings->use_steering_wheel_for_steering(), c.wheel) << "Color " << c.color;
        EXPECT_EQ(settings->use_accelerometer_for_steering(), c.tilt) << "Color " << c.color;
    }
}

}  // namespace
}  // namespace convoy_test
