/*
 * On entry the truck base's yaw is compared with the zone's to pick either the message panel or
 * the hint child; on exit only the panel is put away.
 */
#include "game/level_objects/check_for_truck.h"

#include "engine/core/type_builder.h"
#include <cmath>

#include "engine/core/game_object.h"
#include "game/level_link/scene_names.h"

void CheckForTruck::reflect(engine::TypeBuilder<CheckForTruck>& t) { t.field("messagePanel", &CheckForTruck::messagePanel); }

// The remainder drops whole turns before folding: 370 against -20 differs by 390, which leaves 30,
// while a remainder of 200 folds to 160.
double CheckForTruck::heading_difference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

void CheckForTruck::on_trigger_enter(engine::Component& other) {
    if (other.game_object().name() != scene_names::kBaseCollider) return;
    const double truck = other.game_object().transform().euler_angles().y;
    const double zone = transform().euler_angles().y;
    engine::GameObject* hint = game_object().child(0);
    // Compared the short way round: a truck at 355 degrees is 15 off a zone at 10.
    if (heading_difference(truck, zone) > 45) {
        if (messagePanel) messagePanel->set_active(true);
        // Leaving the zone does not hide the hint, so one left from an earlier good approach is
        // cleared here.
        if (hint) hint->set_active(false);
        return;
    }
    if (hint) hint->set_active(true);
}

void CheckForTruck::on_trigger_exit(engine::Component& other) {
    if (other.game_object().name() != scene_names::kBaseCollider) return;
    if (messagePanel && messagePanel->active_self()) messagePanel->set_active(false);
}
