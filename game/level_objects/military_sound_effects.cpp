/*
 * The source sits disabled until a player-tagged body enters and switches it on; nothing here
 * switches it off, so later entries change nothing.
 */
#include "game/level_objects/military_sound_effects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/level_link/scene_names.h"

void MilitarySoundEffects::reflect(engine::TypeBuilder<MilitarySoundEffects>& t) {
    t.field("audiosoce", &MilitarySoundEffects::audiosoce);
}

void MilitarySoundEffects::on_trigger_enter(engine::Component& other) {
    if (other.game_object().compare_tag(scene_names::kPlayerTag) && audiosoce) audiosoce->set_enabled(true);
}
