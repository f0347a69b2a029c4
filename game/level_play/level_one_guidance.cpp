/*
 * Leads the player through the controls by changing three things per button: whether it can be
 * pressed, whether its own component runs, and whether its hint shows. Each step first asks the
 * saved progress for the level, then looks its controls up afresh by name under the gameplay
 * panel, so no control is cached between steps. A step switches off the hint that an earlier step
 * switched on and does not check that the earlier step ran, so the callers have to keep the order.
 */
#include "game/level_play/level_one_guidance.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/vehicle/dashboard_button.h"
#include "engine/vehicle/pedal_input.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"
#include "game/level_play/game_manager.h"
#include "game/progress/progress.h"

using engine::GameObject;
using namespace scene_helpers;
using namespace scene_names;

bool LevelOneGuidance::applies() const { return Progress(m_level.world().store()).level() == 1; }

GameObject* LevelOneGuidance::control(const char* name) const {
    // Gives null when the scene has no gameplay panel, instead of searching through an unset
    // reference.
    return m_level.gamePlayPanel ? find_descendant(*m_level.gamePlayPanel, name) : nullptr;
}

void LevelOneGuidance::lock_controls() {
    if (!applies()) return;
    GameObject* gear = control(kGearButton);
    set_interactable(gear, false);
    set_component_enabled<engine::DashboardButton>(gear, false);
    set_interactable(control(kCameraButton), false);
    GameObject* gas = control(kGasPedal);
    set_interactable(gas, false);
    set_component_enabled<engine::PedalInput>(gas, false);
}

void LevelOneGuidance::engine_started() {
    if (!applies() || !m_level.gamePlayPanel) return;
    GameObject* gear = control(kGearButton);
    set_interactable(gear, true);
    set_component_enabled<engine::Animator>(gear, true);
    set_component_enabled<engine::DashboardButton>(gear, true);
    show_first_child(gear, true);
    if (m_level.infoPanel) m_level.infoPanel->set_active(true);
}

void LevelOneGuidance::gear_changed(bool& done) {
    if (!applies() || done) return;
    // Used up before the panel check, so a first press without a panel still counts and later
    // presses do nothing.
    done = true;
    if (!m_level.gamePlayPanel) return;
    GameObject* gear = control(kGearButton);
    set_component_enabled<engine::Animator>(gear, false);
    show_first_child(gear, false);
    GameObject* camera = control(kCameraButton);
    set_interactable(camera, true);
    set_component_enabled<engine::Animator>(camera, true);
    show_first_child(camera, true);
}

void LevelOneGuidance::camera_pressed(bool& done) {
    if (!applies() || done) return;
    done = true;
    GameObject* camera = control(kCameraButton);
    set_interactable(camera, false);
    set_component_enabled<engine::Animator>(camera, false);
    show_first_child(camera, false);
    GameObject* gas = control(kGasPedal);
    set_interactable(gas, true);
    set_component_enabled<engine::Animator>(gas, true);
    set_component_enabled<engine::PedalInput>(gas, true);
    show_first_child(gas, true);
}

void LevelOneGuidance::truck_in_position(bool& done) {
    if (!applies() || done) return;
    done = true;
    // Only the animators change here: the gas stays pressable, and its first child stays visible
    // until screen_black hides it.
    set_component_enabled<engine::Animator>(control(kBrakePedal), true);
    set_component_enabled<engine::Animator>(control(kGasPedal), false);
}

void LevelOneGuidance::screen_black() {
    if (!applies()) return;
    set_component_enabled<engine::Animator>(control(kBrakePedal), false);
    set_interactable(control(kGearButton), true);
    set_interactable(control(kCameraButton), true);
    show_first_child(control(kGasPedal), false);
    if (m_level.infoPanel) m_level.infoPanel->set_active(false);
    // Holds the level; LevelPanels::second_information sets isGame again when the panel opened
    // below is dismissed.
    m_level.isGame = false;
    if (m_level.infoPanel2) m_level.infoPanel2->set_active(true);
    // Kept as it is, though it says little: the level-1 hook-up is known in the log by this line.
    m_level.world().log().write("yes");
}
