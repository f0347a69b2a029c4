/*
 * Only raises a flag: isTrigger goes true on the chain's script whatever enters, and nothing here
 * sets it back.
 */
#include "game/level_objects/script_on_cylinder.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/level_objects/cylinder_script.h"

void ScriptOnCylinder::reflect(engine::TypeBuilder<ScriptOnCylinder>&) {}

void ScriptOnCylinder::on_trigger_enter(engine::Component&) {
    if (auto* chain = game_object().get_component_in_parent<CylinderScript>()) chain->isTrigger = true;
}
