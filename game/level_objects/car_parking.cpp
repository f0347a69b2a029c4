/*
 * Each marker object carries its own Car_Parking, records in its own flag whether the player is in
 * it, and reads the partner's flag through the two tagged objects that start looks up. Entry shows
 * the gauge image, each stay callback adds progress to the level and copies the total to the
 * image, and losing either marker hides the image and empties both. The start lookups must run
 * before any trigger can have an effect.
 */
#include "game/level_objects/car_parking.h"

#include "engine/core/type_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/level_link/level_link.h"
#include "game/level_link/scene_names.h"

using namespace scene_names;

namespace {

// Added per callback and not scaled by elapsed time, so 500 callbacks add 1.0 and more overlapping
// pairs fill faster.
constexpr double kFillPerStay = 0.002;

}  // namespace

void Car_Parking::reflect(engine::TypeBuilder<Car_Parking>& t) {
    t.field("Cube1", &Car_Parking::Cube1);
    t.field("Cube2", &Car_Parking::Cube2);
    t.field("parkingIcon", &Car_Parking::parkingIcon);
    t.field("col1", &Car_Parking::col1);
    t.field("col2", &Car_Parking::col2);
}

void Car_Parking::start() {
    Cube1 = world().find_with_tag(kParkingMarker1Tag);
    Cube2 = world().find_with_tag(kParkingMarker2Tag);
    engine::GameObject* icon = world().find(kParkingImage);
    parkingIcon = icon ? icon->get_component<engine::Image>() : nullptr;
    m_level = LevelLink::find(world());
}

// Takes col1 from the first marker and col2 from the second, because mark writes only the flag
// that matches the object's own name.
bool Car_Parking::both_markers_held() const {
    auto* first = Cube1 ? Cube1->get_component<Car_Parking>() : nullptr;
    auto* second = Cube2 ? Cube2->get_component<Car_Parking>() : nullptr;
    return first && second && first->col1 && second->col2;
}

void Car_Parking::mark(const engine::Component& other, bool inside) {
    if (!other.game_object().compare_tag(kPlayerTag)) return;
    if (game_object().name() == kParkingMarker1) {
        col1 = inside;
    } else if (game_object().name() == kParkingMarker2) {
        col2 = inside;
    }
}

void Car_Parking::on_trigger_enter(engine::Component& other) {
    mark(other, true);
    if (both_markers_held() && parkingIcon) parkingIcon->set_enabled(true);
}

void Car_Parking::on_trigger_stay(engine::Component&) {
    if (!both_markers_held() || !parkingIcon || !parkingIcon->enabled() || !m_level) return;
    m_level->fill_parking(kFillPerStay);
    parkingIcon->set_fill(m_level->parking_progress());
}

void Car_Parking::on_trigger_exit(engine::Component& other) {
    mark(other, false);
    // A non-player body leaving changes no flag, so with both markers still held the progress
    // survives.
    if (both_markers_held() || !parkingIcon) return;
    parkingIcon->set_enabled(false);
    if (m_level) m_level->empty_parking();
    parkingIcon->set_fill(0);
}
