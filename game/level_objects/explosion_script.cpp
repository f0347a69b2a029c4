/*
 * Switches one image object on when a player-tagged body enters and off when one leaves; other
 * bodies and an unset image are ignored, and no state is kept between the two calls.
 */
#include "game/level_objects/explosion_script.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/level_link/scene_names.h"

void ExplosionScript::reflect(engine::TypeBuilder<ExplosionScript>& t) { t.field("exploImg", &ExplosionScript::exploImg); }

void ExplosionScript::on_trigger_enter(engine::Component& other) {
    if (other.game_object().compare_tag(scene_names::kPlayerTag) && exploImg) exploImg->set_active(true);
}

void ExplosionScript::on_trigger_exit(engine::Component& other) {
    if (other.game_object().compare_tag(scene_names::kPlayerTag) && exploImg) exploImg->set_active(false);
}
