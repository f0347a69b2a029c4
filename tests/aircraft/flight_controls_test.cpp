// The aircraft's controls on the flight scene: the weapons toggle and its close lockout, the yaw
// buttons, the throttle's creep and floor, the engine sound's pitch, and the gear lockout.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "flight_fixture.h"

namespace {

using convoy_test::FlightScene;

constexpr const char* kWeapons = "xbox x button";
constexpr const char* kDoor = "ZEVAVO PLANE WEAPONS DOOR BOOL";
constexpr const char* kCannon = "ZEVAVO CANNON BOOL";
constexpr const char* kGear = "Dpad down button";
constexpr const char* kWheels = "ZEVAVO PLANE WHEELS BOOL";

class FlightControls : public FlightScene {
protected:
    // One press of the weapons button held for the given frames, then released for one frame.
    void press_weapons(int held_frames) {
        hold(kWeapons);
        frames(held_frames);
        hold(kWeapons, false);
        frames(1);
    }
    bool weapons_out() const {
        return flag(kDoor) && plane->zevavocannonanim1->get_bool(kCannon) && plane->zevavocannonanim2->get_bool(kCannon);
    }
    bool weapons_in() const {
        return !flag(kDoor) && !plane->zevavocannonanim1->get_bool(kCannon) && !plane->zevavocannonanim2->get_bool(kCannon);
    }
    void press_gear() {
        axis(kGear, -1);
        frames(1);
        axis(kGear, 0);
    }
};

TEST_F(FlightControls, AHeldWeaponsButtonChangesTheModeOnceAndAgainOnlyAfterARelease) {
    ASSERT_NE(plane->zevavocannonanim1.get(), nullptr);
    ASSERT_NE(plane->zevavocannonanim2.get(), nullptr);
    EXPECT_NE(plane->zevavocannonanim1.get(), plane->zevavocannonanim2.get());
    hold(kWeapons);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_EQ(plane->xbutton_current, 1) << "frame " << i;
        ASSERT_TRUE(weapons_out()) << "frame " << i;
    }
    hold(kWeapons, false);
    frames(1);
    EXPECT_EQ(plane->xbutton_current, 1);
    EXPECT_TRUE(plane->xbutton_ready);
    hold(kWeapons);
    frames(30);
    EXPECT_EQ(plane->xbutton_current, 0);
    EXPECT_TRUE(weapons_in());
}

// The door, once driven open, closes only while the button is held and after more than five
// frames of 0.1 have run down its counter since it was last driven open.
TEST_F(FlightControls, TheWeaponsDoorClosesOnlyAfterItsLockoutHasRunOut) {
    struct Case {
        int wait;  // frames between the last open frame and the closing press
        int held;  // frames the closing press is held
        bool closed;
    };
    const Case cases[] = {
        {2, 1, false}, {5, 1, false}, {6, 1, true}, {9, 1, true}, {2, 4, false}, {2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wait " + std::to_string(c.wait) + ", held " + std::to_string(c.held));
        ASSERT_EQ(plane->xbutton_current, 0);
        hold(kWeapons);
        frames(1);
        ASSERT_TRUE(weapons_out());
        hold(kWeapons, false);
        frames(c.wait - 1);
        hold(kWeapons);
        frames(c.held);
        EXPECT_EQ(plane->xbutton_current, 0);
        EXPECT_EQ(weapons_in(), c.closed);
        EXPECT_EQ(weapons_out(), !c.closed);
        // Held on until the door has closed, so the next case starts from a closed bay.
        frames(10);
        ASSERT_TRUE(weapons_in());
        hold(kWeapons, false);
        frames(1);
    }
}

TEST_F(FlightControls, TheBumpersYawAndBothTogetherYawRight) {
    struct Case {
        bool left, right;
        float yaw;
    };
    const Case cases[] = {{false, false, 0}, {true, false, -0.2f}, {false, true, 0.2f}, {true, true, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? "left" : "") + (c.right ? " right" : ""));
        hold("xbox left bumper", c.left);
        hold("xbox right bumper", c.right);
        frames(2);
        EXPECT_FLOAT_EQ(plane->yaw_speed, c.yaw);
        EXPECT_EQ(flag("ZEVAVO PLANE YAW LEFT BOOL"), c.left);
        EXPECT_EQ(flag("ZEVAVO PLANE YAW RIGHT BOOL"), c.right);
    }
}

// Rolling but not yet flying, the aircraft creeps back to a stop; once flying it never drops
// below 0.08 units a frame, nor goes faster than 0.5.
TEST_F(FlightControls, ReleasedThrottleCreepsToAStopOnTheGroundAndHoldsFlyingSpeedInTheAir) {
    plane->forward_speed = -0.05f;
    frames(1);
    EXPECT_NEAR(plane->forward_speed, -0.0499, 1e-6);
    frames(249);
    EXPECT_NEAR(plane->forward_speed, -0.025, 1e-5);
    frames(350);
    EXPECT_EQ(plane->forward_speed, 0);
    EXPECT_FALSE(plane->is_flying);

    ASSERT_TRUE(take_off());
    hold("xbox y button", false);
    float slowest = -1, fastest = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        if (i < 100) continue;
        slowest = std::max(slowest, plane->forward_speed);
        fastest = std::min(fastest, plane->forward_speed);
    }
    EXPECT_TRUE(plane->is_flying);
    EXPECT_LE(slowest, -0.0799f + 1e-6f);
    EXPECT_GE(fastest, -0.08f - 1e-6f);

    hold("xbox y button");
    frames(400);
    EXPECT_FLOAT_EQ(plane->forward_speed, -0.5f);
}

TEST_F(FlightControls, TheEnginePitchStaysAtTwoOnTheGroundAndMovesBetweenItsBoundsInFlight) {
    engine::AudioSource* sound = plane->plane_audio.get();
    ASSERT_NE(sound, nullptr);
    hold("xbox y button");
    for (int i = 0; !plane->is_flying; ++i) {
        ASSERT_LT(i, 600) << "never took off";
        frames(1);
        ASSERT_FLOAT_EQ(sound->pitch, 2);
        ASSERT_FLOAT_EQ(sound->volume, 0.2f);
    }
    const float step = 0.8f / 60;
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        highest = std::max(highest, sound->pitch);
    }
    EXPECT_GT(highest, 3.1f - step);
    EXPECT_LE(highest, 3.1f + step + 1e-5f);
    hold("xbox y button", false);
    float lowest = 10;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        lowest = std::min(lowest, sound->pitch);
    }
    EXPECT_LT(lowest, 2.5f + step);
    EXPECT_GE(lowest, 2.5f - step - 1e-5f);
    EXPECT_NEAR(sound->pitch, lowest, 1e-6);
}

// A gear press counts once the axis has been back at 0 and fifty frames of 0.02 have run.
TEST_F(FlightControls, TheGearTogglesOnAPressAfterTheAxisReturnsAndFiftyFramesHavePassed) {
    EXPECT_TRUE(flag(kWheels));
    struct Case {
        int after;  // frames from the accepted press to the next press
        bool accepted;
    };
    const Case cases[] = {{2, false}, {50, false}, {51, true}, {80, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("press after " + std::to_string(c.after) + " frames");
        const bool before = flag(kWheels);
        press_gear();
        ASSERT_NE(flag(kWheels), before);
        frames(c.after - 1);
        press_gear();
        EXPECT_EQ(flag(kWheels) == before, c.accepted);
        frames(60);
    }
    // Held down, the axis raises or lowers the gear once however long it stays down.
    const bool before = flag(kWheels);
    axis(kGear, -1);
    frames(200);
    EXPECT_NE(flag(kWheels), before);
    EXPECT_EQ(plane->dpad_down_select, before ? 1 : 0);
}

}  // namespace
