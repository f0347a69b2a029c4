// The in-level panels: introduction, controls, gameplay, pause and level 1's second information
// panel, pressed through the scene's own buttons and codes. On the played level alone, except where
// the truck stands in a zone or in the hook-up markers: those run on the whole scene.
#include "app/platform_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/light_controller.h"
#include "game/level_objects/parking_manager.h"
#include "level_visit.h"

namespace convoy_test {
namespace {

using namespace scene_names;

using engine::GameObject;

// Gives null for a missing panel, a missing child or a child without a Button, so callers need no
// checks of their own.
engine::Button* button_on(GameObject* panel, const char* name) {
    GameObject* o = panel ? scene_helpers::find_descendant(*panel, name) : nullptr;
    return o ? o->get_component<engine::Button>() : nullptr;
}

// False covers both a button that is not there and a click that was not taken, so
// ASSERT_TRUE(press(...)) tests the scene's wiring as well as the press.
bool press(GameObject* panel, const char* name) {
    engine::Button* b = button_on(panel, name);
    return b && b->click();
}

double listener_volume(LevelVisit& v) { return v.world.system<engine::AudioSystem>()->listener_volume(); }

double time_scale(LevelVisit& v) { return v.world.time().time_scale(); }

const std::vector<std::string>& opened_links(LevelVisit& v) {
    return v.world.system<app::PlatformSystem>()->platform().opened_links();
}

// The click sound is the controller's own source playing the click clip; quiet() resets it.
bool clicked(LevelVisit& v) {
    engine::AudioSource& s = *v.gm().audioSource;
    // The clip is compared too, because a source playing some other sound must not count as a
    // click.
    return s.is_playing() && s.clip.get() == v.gm().BtnClick.get();
}
void quiet(LevelVisit& v) { v.gm().audioSource->stop(); }

// An unset panel reference counts as not shown, so a false result does not prove that the panel
// exists.
bool shown(const engine::Ref<GameObject>& panel) { return panel && panel->active_self(); }

engine::VehicleSettings& steering(LevelVisit& v) { return *engine::vehicle_settings(v.world); }

void pause(LevelVisit& v) { ASSERT_TRUE(press(v.gm().gamePlayPanel.get(), "PauseBtn")); }

// After ContinueBtn the controls panel is absent at 0.45 s and up at 0.55 s, and the introduction
// is still up at 1.4 s and gone at 1.5 s. The two panels therefore overlap for about a second.
// Tests that go on to the controls wait 1.6 s for this reason.
TEST(IntroductionPanel, CodeOneBringsTheControlsHalfASecondLaterAndLeavesASecondAfter) {
    VISIT_ALONE(v, 2, 0);
    GameManager& gm = v.gm();
    ASSERT_TRUE(shown(gm.IntroductionPanel));
    for (int code : {0, 2, -1}) {
        // Stops any earlier click, so that a sound heard after the call can only come from this
        // code.
        quiet(v);
        gm.introductionPanel_Function(code);
        EXPECT_FALSE(clicked(v)) << code;
    }
    v.seconds(2);
    EXPECT_FALSE(shown(gm.controlsPanel));

    ASSERT_TRUE(press(gm.IntroductionPanel.get(), "ContinueBtn"));
    EXPECT_TRUE(clicked(v));
    EXPECT_TRUE(gm.IntroductionPanel->get_component<engine::Animator>()->get_bool(kPanelShownParameter));
    v.seconds(0.45);
    EXPECT_FALSE(shown(gm.controlsPanel));
    v.seconds(0.1);
    EXPECT_TRUE(shown(gm.controlsPanel));
    v.seconds(0.85);
    EXPECT_TRUE(shown(gm.IntroductionPanel));
    v.seconds(0.1);
    EXPECT_FALSE(shown(gm.IntroductionPanel));
    EXPECT_TRUE(shown(gm.controlsPanel));
}

// The two flags are the switch values a button must leave behind; the arrows are the case with
// both off.
struct SteeringCase {
    const char* button;
    bool wheel, tilt;
};

// Each switch starts opposite to the choice, so a switch left alone shows.
void expect_steering(LevelVisit& v, const SteeringCase& c) {
    EXPECT_EQ(steering(v).use_steering_wheel_for_steering(), c.wheel);
    EXPECT_EQ(steering(v).use_accelerometer_for_steering(), c.tilt);
}
void set_opposite(LevelVisit& v, const SteeringCase& c) {
    // For the wheel choice, true and false, the switches start as false and true, so the press has
    // to write both.
    steering(v).set_use_steering_wheel_for_steering(!c.wheel);
    steering(v).set_use_accelerometer_for_steering(!c.tilt);
}

// Each choice gets a fresh visit, because the controls panel goes away once a choice is made. The
// steering changes with the press itself, while the panels change places between 1.9 s and 2.1 s
// later.
TEST(ControlsPanel, EachChoiceSetsTheSteeringAndTheGameplayFollowsTwoSecondsLater) {
    for (SteeringCase c : {SteeringCase{"SteeringWheelBtn", true, false}, {"TiltBtn", false, true},
                           {"ArrowsBtn", false, false}}) {
        SCOPED_TRACE(c.button);
        VISIT_ALONE(v, 2, 0);
        GameManager& gm = v.gm();
        gm.introductionPanel_Function(1);
        v.seconds(1.6);
        set_opposite(v, c);
        ASSERT_TRUE(press(gm.controlsPanel.get(), c.button));
        EXPECT_TRUE(clicked(v));
        expect_steering(v, c);
        EXPECT_TRUE(gm.controlsPanel->get_component<engine::Animator>()->get_bool(kPanelShownParameter));
        v.seconds(1.9);
        EXPECT_TRUE(shown(gm.controlsPanel));
        EXPECT_FALSE(shown(gm.gamePlayPanel));
        v.seconds(0.2);
        EXPECT_FALSE(shown(gm.controlsPanel));
        EXPECT_TRUE(shown(gm.gamePlayPanel));
    }
}

TEST(ControlsPanel, ACodeOutsideOneToThreeClicksAndLeavesThePanelUp) {
    VISIT_ALONE(v, 2, 0);
    GameManager& gm = v.gm();
    gm.introductionPanel_Function(1);
    v.seconds(1.6);
    // Both switches on is a state that none of the three choices produces, so any choice applied
    // by a stray code would change at least one of them.
    steering(v).set_use_steering_wheel_for_steering(true);
    steering(v).set_use_accelerometer_for_steering(true);
    for (int code : {0, 4, -1}) {
        quiet(v);
        gm.ControlsPanel_Function(code);
        // Unlike the introduction panel, this one plays the click for an unknown code too, though
        // nothing else follows.
        EXPECT_TRUE(clicked(v)) << code;
    }
    EXPECT_FALSE(gm.controlsPanel->get_component<engine::Animator>()->get_bool(kPanelShownParameter));
    // Longer than the two seconds a valid choice takes, so a panel change started by mistake would
    // have shown by now.
    v.seconds(2.5);
    EXPECT_TRUE(shown(gm.controlsPanel));
    EXPECT_FALSE(shown(gm.gamePlayPanel));
    EXPECT_TRUE(steering(v).use_steering_wheel_for_steering());
    EXPECT_TRUE(steering(v).use_accelerometer_for_steering());
}

// One visit serves all three buttons, since they leave the gameplay panel up. No frame runs
// between press and check, so the switch must happen within the press.
TEST(GamePlayPanel, TheModeButtonsSwitchTheSteeringWhileDriving) {
    VISIT_ALONE(v, 2, 0);
    v.to_driving_controls();
    for (SteeringCase c : {SteeringCase{"SteeringWheelModeBtn", true, false}, {"TiltModeBtn", false, true},
                           {"ButtonsModeBtn", false, false}}) {
        SCOPED_TRACE(c.button);
        set_opposite(v, c);
        ASSERT_TRUE(press(v.gm().gamePlayPanel.get(), c.button));
        expect_steering(v, c);
    }
}

// The truck buttons reach the current truck's lights: the sounds are made under the truck, and
// the hazard lamps blink from the next half-second step.
TEST(GamePlayPanel, TheTruckButtonsWorkTheCurrentTrucksLightsAndSounds) {
    // Truck 1 rather than 0, so a controller that always used the first truck's lights would be
    // caught.
    VISIT_ALONE(v, 2, 1);
    v.to_driving_controls();
    GameObject* truck = v.gm().playerCar.get();
    ASSERT_NE(truck, nullptr);
    LightController* lights = v.gm().light_controller();
    ASSERT_EQ(lights, truck->get_component<LightController>());

    ASSERT_TRUE(press(v.gm().gamePlayPanel.get(), "HornBtn"));
    ASSERT_NE(truck->find_child(kHornSound), nullptr);
    ASSERT_TRUE(press(v.gm().gamePlayPanel.get(), "HazardBtn"));
    EXPECT_EQ(lights->indicatorState, IndState::DoubleInd);
    EXPECT_NE(truck->find_child(kIndicatorSound), nullptr);
    // The lamps change in half-second steps and both must be lit when checked, so the result
    // depends on the length of this wait.
    v.seconds(1.6);
    EXPECT_TRUE(lights->leftInd->active_self());
    EXPECT_TRUE(lights->rightInd->active_self());
    ASSERT_TRUE(press(v.gm().gamePlayPanel.get(), "LeftIndicatorBtn"));
    EXPECT_EQ(lights->indicatorState, IndState::LeftInd);
    ASSERT_TRUE(press(v.gm().gamePlayPanel.get(), "RightIndicatorBtn"));
    EXPECT_EQ(lights->indicatorState, IndState::RightInd);
    // With the 1.6 s above, 2.9 s have passed since the horn was pressed, well beyond its 1.2 s
    // clip, so the sound object must have been removed.
    v.seconds(1.3);
    EXPECT_EQ(truck->find_child(kHornSound), nullptr) << "gone after its clip's 1.2 s";
}

TEST(PausePanel, PauseSlowsTimeMutesTheListenerAndStopsTheLevel) {
    VISIT_ALONE(v, 2, 0);
    GameManager& gm = v.gm();
    v.world.store().set_float("Sound", 0.4f);
    ASSERT_TRUE(v.press_engine_start());
    // Shows that the listener follows the stored volume before the pause; otherwise the zero
    // checked below could have been there all along.
    ASSERT_NEAR(listener_volume(v), 0.4, 1e-6);
    pause(v);
    EXPECT_EQ(time_scale(v), 0.0001);
    EXPECT_EQ(listener_volume(v), 0);
    EXPECT_FALSE(gm.isGame);
    EXPECT_TRUE(shown(gm.PausePanel));
    EXPECT_FALSE(shown(gm.gamePlayPanel));
}

// Puts the truck in the middle of the destination bay, facing along it.
void stand_in_bay(LevelVisit& v) {
    auto zones = v.world.find_objects_of_type<Parking_Manager>();
    ASSERT_FALSE(zones.empty());
    const engine::Transform& bay = zones.front()->game_object().transform();
    engine::Transform& truck = v.gm().playerCar->transform();
    // Lifts the truck 0.05 above the bay's origin and leaves the rest to the physics, so the gauge
    // fills through the zone itself rather than by a set value.
    truck.set_position(bay.position() + engine::Vec3{0, 0.05, 0});
    truck.set_rotation(bay.rotation());
}

TEST(PausePanel, WhilePausedTheClockAndTheParkingGaugeStandStill) {
    VISIT(v, 2, 0);
    GameManager& gm = v.gm();
    ASSERT_TRUE(v.press_engine_start());
    stand_in_bay(v);
    v.seconds(3);
    const double fill = gm.parkingImage->fill();
    // The gauge has to be partly filled: at zero or full, a gauge that moved during the pause
    // might not show it.
    ASSERT_GT(fill, 0.1);
    ASSERT_LT(fill, 1.0);
    pause(v);
    const int left = gm.seconds_left();
    const std::string clock = v.clock();
    // At a time scale of 0.0001 these 30 s of frames are only 0.003 s of level time, far too
    // little for a clock tick. Time does creep on, which is why the gauge is compared with a small
    // tolerance and not for equality.
    v.seconds(30);
    EXPECT_EQ(gm.seconds_left(), left);
    EXPECT_EQ(v.clock(), clock);
    EXPECT_NEAR(gm.parkingImage->fill(), fill, 1e-3);
    EXPECT_FALSE(v.completed());
}

TEST(PausePanel, WhilePausedTheHookUpGaugeStandsStill) {
    VISIT(v, 2, 0);
    GameManager& gm = v.gm();
    ASSERT_TRUE(v.press_engine_start());
    ASSERT_TRUE(v.stand_in_markers());
    pause(v);
    const double fill = gm.trailerAtachingBar->fill();
    v.seconds(30);
    // The gauge gains 0.02 a frame at 60 frames a second, or 1.2 a second, so the 0.003 s of level
    // time that pass here add about 0.0036, within the limit of 0.01.
    EXPECT_LT(gm.trailerAtachingBar->fill() - fill, 0.01);
    EXPECT_FALSE(gm.padeImage->game_object().active_self()) << "the hook-up started while paused";
    ASSERT_TRUE(press(gm.PausePanel.get(), "ResumeBtn"));
    // An empty gauge fills in 50 frames, so 60 are enough from wherever the pause held it. This
    // also proves that the truck was still attached and the gauge only held.
    EXPECT_GT(v.frames_until([&] { return gm.trailerAtachingBar->fill() == 1.0; }, 60), 0);
}

// Resume sets the level running whatever held it: the engine not yet started, or level 1's
// second information panel still up. The clock then counts.
TEST(PausePanel, ResumeSetsTheLevelRunningEvenBeforeTheEngineStart) {
    VISIT_ALONE(v, 2, 0);
    GameManager& gm = v.gm();
    v.to_driving_controls();
    ASSERT_FALSE(gm.isGame);
    pause(v);
    ASSERT_TRUE(press(gm.PausePanel.get(), "ResumeBtn"));
    EXPECT_TRUE(gm.isGame);
    EXPECT_EQ(time_scale(v), 1);
    EXPECT_FALSE(shown(gm.PausePanel));
    EXPECT_TRUE(shown(gm.gamePlayPanel));
    v.seconds(3);
    // The engine was never started, so these three seconds can only have been counted because
    // Resume set isGame.
    EXPECT_NEAR(gm.seconds_left(), 237, 1);
}

TEST(PausePanel, ResumeSetsLevelOneRunningWhileTheInfoPanelIsUp) {
    VISIT(v, 1, 0);
    GameManager& gm = v.gm();
    // The guided presses come first because level 1 starts with the gear, camera and gas locked.
    // Only then is the truck put on the coupling, and the panel must follow within 180 frames, or
    // three seconds.
    ASSERT_TRUE(v.follow_level_one_guidance());
    ASSERT_TRUE(v.stand_in_markers());
    ASSERT_GT(v.frames_until([&] { return shown(gm.infoPanel2); }, 180), 0);
    ASSERT_FALSE(gm.isGame);
    const int left = gm.seconds_left();
    pause(v);
    ASSERT_TRUE(press(gm.PausePanel.get(), "ResumeBtn"));
    EXPECT_TRUE(gm.isGame);
    // Resume changes the running flag but does not close the information panel, so the clock
    // counts with the panel still on screen.
    EXPECT_TRUE(shown(gm.infoPanel2));
    v.seconds(3);
    EXPECT_NEAR(gm.seconds_left(), left - 3, 1);
}

struct LeaveCase {
    const char* button;
    float sound;
};

// Restart, resume and home give back the player's stored sound volume, not full volume.
TEST(PausePanel, LeavingThePauseGivesBackTheStoredSound) {
    // Each button needs both volumes: a stored 0 exposes a return to full volume, and 0.4 exposes
    // a listener left muted.
    for (LeaveCase c : {LeaveCase{"RestartBtn", 0}, {"RestartBtn", 0.4f}, {"ResumeBtn", 0}, {"ResumeBtn", 0.4f},
                        {"HomeBtn", 0}, {"HomeBtn", 0.4f}}) {
        SCOPED_TRACE(std::string(c.button) + " with Sound " + std::to_string(c.sound));
        VISIT_ALONE(v, 2, 0);
        v.world.store().set_float("Sound", c.sound);
        ASSERT_TRUE(v.press_engine_start());
        pause(v);
        ASSERT_EQ(listener_volume(v), 0);
        ASSERT_TRUE(press(v.gm().PausePanel.get(), c.button));
        // Checked with no frame run since the press, so the volume and the click must both come
        // from the button's own call, before Restart or Home can change the scene.
        EXPECT_NEAR(listener_volume(v), c.sound, 1e-6);
        EXPECT_TRUE(clicked(v));
    }
}

TEST(PausePanel, ThePromotionLinkOpensAndTheGameStaysPausedAndMuted) {
    VISIT_ALONE(v, 2, 0);
    GameManager& gm = v.gm();
    v.world.store().set_float("Sound", 0.4f);
    ASSERT_TRUE(v.press_engine_start());
    pause(v);
    ASSERT_TRUE(press(gm.PausePanel.get(), "MoreGamesBtn"));
    ASSERT_FALSE(opened_links(v).empty());
    EXPECT_EQ(opened_links(v).back(), gm.pausePromotionLink);
    EXPECT_TRUE(clicked(v));
    v.seconds(2);
    // The two seconds of frames give a delayed change time to appear; the link must open without
    // ending the pause in any way.
    EXPECT_EQ(time_scale(v), 0.0001);
    EXPECT_EQ(listener_volume(v), 0);
    EXPECT_FALSE(gm.isGame);
    EXPECT_TRUE(shown(gm.PausePanel));
    EXPECT_FALSE(shown(gm.gamePlayPanel));
}

// What a stray code could touch: panels, time, sound, links and the running flag.
struct PanelState {
    double time_scale, listener;
    bool is_game, gameplay, paused, clicked;
    std::size_t links;
    // The defaulted comparison covers every field, so a field added here is compared without
    // further work.
    bool operator==(const PanelState&) const = default;
};

PanelState state_of(LevelVisit& v) {
    // The values are matched to the fields by position, so this list must keep the order in which
    // PanelState declares them.
    return {time_scale(v), listener_volume(v), v.gm().isGame, shown(v.gm().gamePlayPanel),
            shown(v.gm().PausePanel), clicked(v), opened_links(v).size()};
}

// Each state is taken before the stray codes and compared after every one, with no frames run in
// between, so this tests what a code does at once and not what it might start for later.
TEST(Panels, CodesOutsideTheTablesDoNothing) {
    VISIT_ALONE(v, 2, 0);
    GameManager& gm = v.gm();
    v.world.store().set_float("Sound", 0.4f);
    ASSERT_TRUE(v.press_engine_start());
    quiet(v);
    const PanelState driving = state_of(v);
    for (int code : {0, 9, -1, 100}) {
        gm.GamePlayPanel_Function(code);
        EXPECT_TRUE(state_of(v) == driving) << "gameplay code " << code;
    }
    pause(v);
    // The press on the pause button has just played the click; without stopping it, the saved
    // state would hold clicked as true and hide a click made by a stray code.
    quiet(v);
    const PanelState paused = state_of(v);
    for (int code : {0, 5, -1, 100}) {
        gm.PausePanel_Function(code);
        EXPECT_TRUE(state_of(v) == paused) << "pause code " << code;
    }
}

}  // namespace
}  // namespace convoy_test
