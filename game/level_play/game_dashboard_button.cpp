/*
 * Handles the start and gear buttons for the vehicles the base class controls and tells the level
 * about each press. Both handlers look up the level controller by name every time, and still work
 * the vehicles when there is none. gearDirection carries the chosen direction from one press to
 * the next.
 */
#include "game/level_play/game_dashboard_button.h"

#include "engine/core/type_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_play/game_manager.h"
#include "game/level_link/scene_helpers.h"
#include "game/level_link/scene_names.h"

using engine::GameObject;

void GameDashboardButton::reflect(engine::TypeBuilder<GameDashboardButton>& t) {
    t.base<engine::DashboardButton>();
    t.field("Drive", &GameDashboardButton::Drive);
    t.field("Reverse", &GameDashboardButton::Reverse);
    t.field("gearBtnImg", &GameDashboardButton::gearBtnImg);
    t.field("starbtn", &GameDashboardButton::starbtn);
    t.read_only("onetime", &GameDashboardButton::onetime);
}

namespace {

GameManager* level_controller(engine::World& world) {
    GameObject* holder = world.find(scene_names::kGameManager);
    return holder ? holder->get_component<GameManager>() : nullptr;
}

}  // namespace

void GameDashboardButton::engine_start_pressed() {
    GameManager* gm = level_controller(world());
    if (gm) {
        gm->isGame = true;
        gm->sound_Function();
    }
    if (starbtn) {
        starbtn->set_active(false);
        scene_helpers::show_first_child(starbtn.get(), false);
    }
    if (gm) gm->level_one_guidance().engine_started();
    toggle_engines();
    // Comes after the toggle, so the look is refreshed with the engines' new state.
    refresh_look();
}

void GameDashboardButton::ChangeGear() {
    for (engine::VehicleController* v : controlled_vehicles()) v->semiAutomaticGear = true;
    // A value of 1 means the next press selects reverse: it shifts to -1, stores 0 and shows
    // Reverse. The press after that shifts to 0, stores 1 and shows Drive.
    if (gearDirection == 1) {
        shift_controlled_vehicles(-1);
        gearDirection = 0;
        if (gearBtnImg) gearBtnImg->sprite = Reverse;
    } else {
        shift_controlled_vehicles(0);
        gearDirection = 1;
        if (gearBtnImg) gearBtnImg->sprite = Drive;
    }
    if (GameManager* gm = level_controller(world())) gm->level_one_guidance().gear_changed(onetime);
}
