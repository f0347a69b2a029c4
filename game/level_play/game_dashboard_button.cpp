#include "game/level_play/game_dashboard_button.h"

#include "engine/core/type_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_play/game_manager.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"
#include "game/progress/progress.h"

using engine::GameObject;

void GameDashboardButton::reflect(engine::TypeBuilder<GameDashboardButton>& t) {
    t.base<engine::DashboardButton>();
    t.field("Drive", &GameDashboardButton::Drive);
    t.field("Reverse", &GameDashboardButton::Reverse);
    t.field("gearBtnImg", &GameDashboardButton::gearBtnImg);
    t.field("starbtn", &GameDashboardButton::starbtn);
    t.read_only("onetime", &GameDashboardButton::onetime);
}

int GameDashboardButton::level() const { return Progress(world().store()).level(); }

namespace {

GameManager* level_controller(engine::World& world) {
    GameObject* holder = world.find(scene_names::kGameManager);
    return holder ? holder->get_component<GameManager>() : nullptr;
}

}  // namespace

void GameDashboardButton::engine_start_pressed() {
    using namespace scene_helpers;
    GameManager* gm = level_controller(world());
    if (gm) {
        gm->isGame = true;
        gm->sound_Function();
    }
    if (starbtn) {
        starbtn->set_active(false);
        show_first_child(starbtn.get(), false);
    }
    if (level() == 1 && gm && gm->gamePlayPanel) {
        // Level-1 guidance, step 2: the gear button opens with its hint.
        GameObject* gear = find_descendant(*gm->gamePlayPanel, "GearBtn");
        set_interactable(gear, true);
        set_component_enabled<engine::Animator>(gear, true);
        set_component_enabled<engine::DashboardButton>(gear, true);
        show_first_child(gear, true);
        if (gm->infoPanel) gm->infoPanel->set_active(true);
    }
    toggle_engines();
    refresh_look();
}

void GameDashboardButton::ChangeGear() {
    for (engine::VehicleController* v : controlled_vehicles()) v->semiAutomaticGear = true;
    if (gearDirection == 1) {
        shift_controlled_vehicles(-1);
        gearDirection = 0;
        if (gearBtnImg) gearBtnImg->sprite = Reverse;
    } else {
        shift_controlled_vehicles(0);
        gearDirection = 1;
        if (gearBtnImg) gearBtnImg->sprite = Drive;
    }
    if (level() != 1 || onetime) return;
    // Level-1 guidance, step 3: the hint moves on to the camera button.
    using namespace scene_helpers;
    onetime = true;
    GameManager* gm = level_controller(world());
    if (!gm || !gm->gamePlayPanel) return;
    GameObject* gear = find_descendant(*gm->gamePlayPanel, "GearBtn");
    set_component_enabled<engine::Animator>(gear, false);
    show_first_child(gear, false);
    GameObject* camera = find_descendant(*gm->gamePlayPanel, "Camera");
    set_interactable(camera, true);
    set_component_enabled<engine::Animator>(camera, true);
    show_first_child(camera, true);
}
