/*
 * Each update turns by speed times the frame's time: 90 at 0.05 s gives 4.5 degrees.
 */
#include "game/menu/rotation_camera.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

void RotationCamera::reflect(engine::TypeBuilder<RotationCamera>& t) { t.field("speed", &RotationCamera::speed); }

void RotationCamera::update() { transform().rotate({0, speed * world().time().delta_time(), 0}); }
