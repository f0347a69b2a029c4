/*
 * Tallies trigger callbacks that is_chassis accepts; each accepted callback adds one, so a
 * repeated entry counts again.
 */
#include "trigger_counter.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/physics/wheel_collider.h"

namespace peer {

void TriggerCounter::reflect(engine::TypeBuilder<TriggerCounter>& t) {
    t.field("chassis", &TriggerCounter::chassis);
    t.read_only("enters", &TriggerCounter::enters);
    t.read_only("exits", &TriggerCounter::exits);
}

bool TriggerCounter::is_chassis(engine::Component& other) const {
    // The name alone would also match a WheelCollider on an object of that name, so the cast
    // excludes those.
    return other.game_object().name() == chassis && !dynamic_cast<engine::WheelCollider*>(&other);
}

void TriggerCounter::on_trigger_enter(engine::Component& other) {
    if (is_chassis(other)) ++enters;
}

void TriggerCounter::on_trigger_exit(engine::Component& other) {
    if (is_chassis(other)) ++exits;
}

}  // namespace peer
