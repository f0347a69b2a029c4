/*
 * Other code raises isTrigger; the next update plays the sound, swaps the shown marker for its
 * successor and lowers the flag.
 */
#include "game/level_objects/cylinder_script.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace {

void set_shown(engine::GameObject* marker, bool on) {
    if (marker) marker->set_active(on);
}

}  // namespace

void CylinderScript::reflect(engine::TypeBuilder<CylinderScript>& t) {
    t.field("points", &CylinderScript::points);
    t.field("i", &CylinderScript::i);
    t.field("isTrigger", &CylinderScript::isTrigger);
}

void CylinderScript::start() { i = 0; }

void CylinderScript::update() {
    if (!isTrigger) return;
    if (auto* sound = game_object().get_component<engine::AudioSource>()) sound->play();
    advance();
    isTrigger = false;
}

// The last marker stays shown; signed arithmetic keeps an empty list from wrapping round.
void CylinderScript::advance() {
    const int last = static_cast<int>(points.size()) - 1;
    // With three markers last is 2, so i goes 0, 1, 2 and then holds; an empty list gives -1 and
    // returns here. The sound still plays in either case.
    if (i < 0 || i >= last) return;
    set_shown(points[static_cast<std::size_t>(i)].get(), false);
    ++i;
    set_shown(points[static_cast<std::size_t>(i)].get(), true);
}
