/*
 * Turns button codes into changes of panels, sound, steering and the isGame flag, which the
 * outcomes also test. The opening runs from introduction to controls to the driving panel, and
 * each move comes in two halves: the handler starts the old panel's slide, and a routine started
 * through the controller switches the panels after a delay. The routes that leave the level tell
 * LevelAds first and then start the controller's loadScene with the target scene and the panel
 * being left.
 */
#include "game/level_play/level_panels.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level_link/scene_names.h"
#include "game/level_objects/light_controller.h"
#include "game/level_play/button_codes.h"
#include "game/level_play/game_manager.h"
#include "game/level_play/level_ads.h"
#include "game/progress/progress.h"

using engine::GameObject;
using namespace button_codes;
using scene_names::kGameplayScene;
using scene_names::kMenuScene;

namespace {

// Not 0: everything on game time, physics included, only crawls while the pause panel is up.
constexpr double kPausedTimeScale = 0.0001;

// Only sets the animator's parameter; the panel object stays active, so a later show(panel, false)
// has to switch it off.
void slide_away(const engine::Ref<GameObject>& panel) {
    if (!panel) return;
    if (auto* anim = panel->get_component<engine::Animator>()) anim->set_bool(scene_names::kPanelShownParameter, true);
}

void show(const engine::Ref<GameObject>& panel, bool on) {
    if (panel) panel->set_active(on);
}

}  // namespace

// ---- during play ----

void LevelPanels::set_steering(bool wheel, bool tilt) {
    // Button steering is the case with both flags false; the callers here never pass both as true.
    // Without vehicle settings in the world the choice is dropped.
    auto* settings = engine::vehicle_settings(m_level.world());
    if (!settings) return;
    settings->set_use_steering_wheel_for_steering(wheel);
    settings->set_use_accelerometer_for_steering(tilt);
}

void LevelPanels::introduction(int btn) {
    if (btn != kIntroductionNext) return;
    m_level.click();
    slide_away(m_level.IntroductionPanel);
    m_level.start_routine(m_level.showControlPanel());
}

engine::Routine LevelPanels::show_controls() {
    // The controls come up half a second into the slide, and the introduction is switched off a
    // second after that, 1.5 seconds from the start of the routine.
    co_await engine::wait_seconds(0.5);
    show(m_level.controlsPanel, true);
    co_await engine::wait_seconds(1);
    show(m_level.IntroductionPanel, false);
}

void LevelPanels::controls(int btn) {
    m_level.click();
    switch (btn) {
        case kChooseWheel: set_steering(true, false); break;
        case kChooseTilt: set_steering(false, true); break;
        case kChooseButtons: set_steering(false, false); break;
        // An unknown code has already called click() but leaves the panel up and the steering as
        // it was.
        default: return;
    }
    slide_away(m_level.controlsPanel);
    m_level.start_routine(m_level.hideControlPanel());
}

engine::Routine LevelPanels::hide_controls() {
    // The driving panel comes up only after the two seconds given to the slide, so its buttons are
    // not on screen together with the steering choice.
    co_await engine::wait_seconds(2);
    show(m_level.controlsPanel, false);
    show(m_level.gamePlayPanel, true);
}

void LevelPanels::pause_level() {
    LevelAds::paused();
    m_level.set_listener_volume(0);
    show(m_level.gamePlayPanel, false);
    show(m_level.PausePanel, true);
    m_level.world().time().set_time_scale(kPausedTimeScale);
    // Clearing isGame as well as slowing time keeps a waiting completion from scoring the level
    // under the pause panel.
    m_level.isGame = false;
}

void LevelPanels::game_play(int btn) {
    // May be null, so each horn and light case tests it, while pausing and steering work without
    // it.
    LightController* lights = m_level.light_controller();
    switch (btn) {
        case kPause: pause_level(); break;
        case kHorn: if (lights) lights->playHornSound(); break;
        case kHazardLights: if (lights) lights->doubleIndicators(); break;
        case kLeftIndicator: if (lights) lights->leftIndOn(); break;
        case kRightIndicator: if (lights) lights->rightIndOn(); break;
        case kWheelSteering: set_steering(true, false); break;
        case kTiltSteering: set_steering(false, true); break;
        case kButtonSteering: set_steering(false, false); break;
        default: break;
    }
}

// Resuming sets the level running whatever held it before the pause.
void LevelPanels::resume_level() {
    show(m_level.PausePanel, false);
    show(m_level.gamePlayPanel, true);
    m_level.world().time().set_time_scale(1);
    m_level.isGame = true;
}

void LevelPanels::pause(int btn) {
    // Leaving the pause gives back the player's own volume, not full sound.
    const double sound = m_level.world().store().get_float(Progress::kSoundKey);
    switch (btn) {
        case kRestart:
        case kHome:
            LevelAds::leaving();
            m_level.set_listener_volume(sound);
            m_level.click();
            m_level.start_routine(m_level.loadScene(btn == kRestart ? kGameplayScene : kMenuScene,
                                                    m_level.PausePanel.get()));
            break;
        case kResume:
            LevelAds::hide_banner();
            m_level.set_listener_volume(sound);
            m_level.click();
            resume_level();
            break;
        case kPausePromotion:
            // The level stays paused and silent behind the link: in this handler only resuming and
            // the two exits restore the volume.
            m_level.click();
            m_level.world().open_link(m_level.pausePromotionLink);
            break;
        default: break;
    }
}

void LevelPanels::second_information() {
    m_level.click();
    show(m_level.infoPanel2, false);
    // Sets running again the level that LevelOneGuidance::screen_black held when it opened this
    // panel.
    m_level.isGame = true;
}

// ---- outcomes ----

void LevelPanels::leave_for_scene(int scene, GameObject* panel) {
    LevelAds::leaving();
    m_level.start_routine(m_level.loadScene(scene, panel));
}

void LevelPanels::rate_us(int btn) {
    // The rating is marked before the store page opens, so the mark does not wait for the player
    // to come back. Declining brings up the complete panel, which the completion held back in
    // favour of this prompt.
    if (btn == kRate) {
        Progress(m_level.world().store()).mark_rated();
        m_level.world().open_link(m_level.storePageLink);
    } else if (btn == kNotNow) {
        show(m_level.rateUsPanel, false);
        show(m_level.levelCompletePanel, true);
    }
}

void LevelPanels::level_complete(int btn) {
    m_level.click();
    GameObject* panel = m_level.levelCompletePanel.get();
    switch (btn) {
        case kPlayAgain: leave_for_scene(kGameplayScene, panel); break;
        case kToGarage:
            LevelAds::leaving();
            // Stored before the load starts, because the choice has to outlast this scene to reach
            // the menu.
            Progress(m_level.world().store()).set_return_to_garage();
            m_level.start_routine(m_level.loadScene(kMenuScene, panel));
            break;
        case kToMenu: leave_for_scene(kMenuScene, panel); break;
        case kCompletePromotion: m_level.world().open_link(m_level.levelCompletePromotionLink); break;
        default: break;
    }
}

void LevelPanels::level_failed(int btn) {
    // Unlike in level_complete, an unknown code is turned away before the click, and no ad call is
    // made for it.
    if (btn != kRetry && btn != kFailedToMenu) return;
    LevelAds::leaving();
    m_level.click();
    m_level.start_routine(m_level.loadScene(btn == kRetry ? kGameplayScene : kMenuScene, m_level.levelFailedPanel.get()));
}
