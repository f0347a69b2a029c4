// Setting up physics in a world: the component classes for scenes and the PhysicsSystem on the
// backend the caller chose (Bullet's from bullet/bullet_factory.h, or the null one from
// null/null_factory.h for worlds that need no simulation).
#pragma once

#include <memory>

#include "engine/core/status.h"
#include "engine/physics/physics_backend.h"

namespace engine {

class TypeRegistry;
class World;

// Rigidbody, the colliders (Box, Sphere, Capsule, Mesh, Ground, Wheel) and the joints (Hinge, Ball,
// Fixed).
void register_physics_types(TypeRegistry& types);

// Registers the types and adds the PhysicsSystem with that backend; once per world.
Status install_physics(World& world, std::unique_ptr<PhysicsBackend> backend);

}  // namespace engine
