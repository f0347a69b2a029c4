/*
 * Turns the object by the same angle each physics step, whatever the vehicle's speed.
 */
#include "game/level_objects/tyre_rotation.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

void TyreRotation::reflect(engine::TypeBuilder<TyreRotation>&) {}

void TyreRotation::fixed_update() { transform().rotate({kDegreesPerStep, 0, 0}); }
