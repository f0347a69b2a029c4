// Setting up physics in a world: the component classes for scenes and the PhysicsSystem on the
// Bullet backend.
#pragma once

#include "engine/core/status.h"

namespace engine {

class TypeRegistry;
class World;

// Rigidbody, the colliders (Box, Sphere, Capsule, Mesh, Ground, Wheel) and the joints (Hinge, Ball,
// Fixed).
void register_physics_types(TypeRegistry& types);

// Registers the types and adds the PhysicsSystem with the Bullet backend; once per world.
Status install_physics(World& world);

}  // namespace engine
