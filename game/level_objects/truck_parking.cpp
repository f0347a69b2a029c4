/*
 * Gathers four inside flags on one shared instance, the one on the first marker, which each marker
 * looks up in start. Enter and exit both go through mark, which picks the flag by the marker's own
 * name. The stay handler then passes the combined answer to the level.
 */
#include "game/level_objects/truck_parking.h"

#include "engine/core/type_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level_link/level_link.h"
#include "game/level_link/scene_names.h"

using namespace scene_names;

void TruckParking::reflect(engine::TypeBuilder<TruckParking>& t) {
    t.field("col1", &TruckParking::col1);
    t.field("col2", &TruckParking::col2);
    t.field("col3", &TruckParking::col3);
    t.field("col4", &TruckParking::col4);
    t.field("Cube1", &TruckParking::Cube1);
}

void TruckParking::start() {
    engine::GameObject* first = world().find(kHookUpMarker1);
    // Replaces whatever the scene put in Cube1. If the marker is missing it is null, and mark
    // drops every event.
    Cube1 = first ? first->get_component<TruckParking>() : nullptr;
    m_level = LevelLink::find(world());
}

void TruckParking::mark(const engine::Component& other, bool inside) {
    if (other.game_object().name() != kBaseCollider || !Cube1) return;
    const std::string& marker = game_object().name();
    if (marker == kHookUpMarker1) {
        Cube1->col1 = inside;
    } else if (marker == kHookUpMarker2) {
        Cube1->col2 = inside;
    } else if (marker == kHookUpMarker3) {
        Cube1->col3 = inside;
    } else if (marker == kHookUpMarker4) {
        Cube1->col4 = inside;
    }
}

void TruckParking::on_trigger_enter(engine::Component& other) { mark(other, true); }

void TruckParking::on_trigger_exit(engine::Component& other) { mark(other, false); }

void TruckParking::on_trigger_stay(engine::Component& other) {
    if (game_object().name() != kHookUpMarker1 || other.game_object().name() != kBaseCollider) return;
    // Sends false as well as true: with three flags of four set, the level is told false.
    if (m_level) m_level->report_hooked_up(col1 && col2 && col3 && col4);
}
