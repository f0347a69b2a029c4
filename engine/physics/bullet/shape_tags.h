// What the Bullet backend hangs on Bullet's objects so a contact or a ray hit leads back to the
// engine: every leaf shape carries its collider's id and material, every collision object its
// kind and the backend body it moves with.
#pragma once

#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_material.h"

namespace engine {

struct ShapeTag {
    int collider = 0;
    PhysicsMaterial material;
};

enum class ObjectKind { Static, Body, Trigger, Sensor };

struct ObjectTag {
    ObjectKind kind = ObjectKind::Static;
    BodyHandle body;  // invalid: no body
};

}  // namespace engine
