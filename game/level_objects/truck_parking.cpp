#include "game/level_objects/truck_parking.h"

#include "engine/core/type_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level_play/game_manager.h"

void TruckParking::reflect(engine::TypeBuilder<TruckParking>& t) {
    t.field("col1", &TruckParking::col1);
    t.field("col2", &TruckParking::col2);
    t.field("col3", &TruckParking::col3);
    t.field("col4", &TruckParking::col4);
    t.field("Cube1", &TruckParking::Cube1);
}

void TruckParking::start() {
    engine::GameObject* first = world().find("Cube11");
    Cube1 = first ? first->get_component<TruckParking>() : nullptr;
}

void TruckParking::mark(const engine::Component& other, bool inside) {
    if (other.game_object().name() != "Base_Collider" || !Cube1) return;
    const std::string& marker = game_object().name();
    if (marker == "Cube11") {
        Cube1->col1 = inside;
    } else if (marker == "Cube2") {
        Cube1->col2 = inside;
    } else if (marker == "Cube3") {
        Cube1->col3 = inside;
    } else if (marker == "Cube4") {
        Cube1->col4 = inside;
    }
}

void TruckParking::on_trigger_enter(engine::Component& other) { mark(other, true); }

void TruckParking::on_trigger_exit(engine::Component& other) { mark(other, false); }

void TruckParking::on_trigger_stay(engine::Component& other) {
    if (game_object().name() != "Cube11" || other.game_object().name() != "Base_Collider") return;
    engine::GameObject* holder = world().find("Game_Manager");
    auto* gm = holder ? holder->get_component<GameManager>() : nullptr;
    if (gm) gm->carAttached = col1 && col2 && col3 && col4;
}
