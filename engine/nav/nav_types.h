// Setting up navigation in a world: the component classes for scenes and the NavSystem on the
// Recast/Detour backend (or another, such as the null stand-in, for tests).
#pragma once

#include <memory>

#include "engine/core/status.h"

namespace engine {

class NavBackend;
class TypeRegistry;
class World;

// NavMeshSurface and NavMeshAgent.
void register_nav_types(TypeRegistry& types);

// Registers the types and adds the NavSystem with the Recast/Detour backend; once per world.
Status install_nav(World& world);
Status install_nav(World& world, std::unique_ptr<NavBackend> backend);

}  // namespace engine
