/*
 * Raises the Enter flag for whatever comes into the trigger, and ll clears it along with Exit;
 * without an animator neither does anything.
 */
#include "game/level_objects/barierr_script.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"

void barierrScript::reflect(engine::TypeBuilder<barierrScript>& t) {
    t.field("anim", &barierrScript::anim);
    t.op("ll", &barierrScript::ll);
}

void barierrScript::on_trigger_enter(engine::Component& /*other*/) {
    if (anim) anim->set_bool(kEnter, true);
}

void barierrScript::ll() {
    if (!anim) return;
    anim->set_bool(kEnter, false);
    anim->set_bool(kExit, false);
}
