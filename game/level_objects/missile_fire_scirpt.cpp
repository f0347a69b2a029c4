/*
 * One AudioSource paces the whole sequence: its first clip is the warning, ll swaps in the launch
 * clip and raises fireMissile, and update flies the missile for as long as that clip plays. When
 * it ends, the missile is destroyed and the component disables itself.
 */
#include "game/level_objects/missile_fire_scirpt.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/level_link/scene_names.h"

void MissileFireScirpt::reflect(engine::TypeBuilder<MissileFireScirpt>& t) {
    t.field("missile", &MissileFireScirpt::missile);
    t.field("fire", &MissileFireScirpt::fire);
    t.field("audiosorce", &MissileFireScirpt::audiosorce);
    t.field("fireMissile", &MissileFireScirpt::fireMissile);
    t.op("ll", &MissileFireScirpt::ll);
}

void MissileFireScirpt::start() { audiosorce = game_object().get_component<engine::AudioSource>(); }

// The source starts its warning clip as it is enabled; the launch follows when that clip is done.
void MissileFireScirpt::on_trigger_enter(engine::Component& other) {
    if (!other.game_object().compare_tag(scene_names::kPlayerTag) || !audiosorce) return;
    audiosorce->set_enabled(true);
    invoke("ll", audiosorce->clip.length());
}

void MissileFireScirpt::ll() {
    if (!audiosorce) return;
    audiosorce->set_clip(fire.get());
    audiosorce->play();
    // The flight ends when the source stops playing, so a looping clip would keep the missile
    // flying without end.
    audiosorce->loop = false;
    fireMissile = true;
}

void MissileFireScirpt::update() {
    if (!fireMissile) return;
    if (audiosorce && audiosorce->is_playing()) {
        if (missile) {
            engine::Transform& m = missile->transform();
            // Scaling by frame time keeps the speed the same at any frame rate.
            m.set_position(m.position() + m.forward() * (kMissileSpeed * world().time().delta_time()));
        }
        return;
    }
    fireMissile = false;
    if (missile) world().destroy(*missile);
    set_enabled(false);
}
