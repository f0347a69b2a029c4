// Setting up navigation in a world: the component classes for scenes and the NavSystem on the
// backend the caller chose (Recast/Detour's from recast/recast_factory.h, or the null stand-in).
#pragma once

#include <memory>

#include "engine/core/status.h"

namespace engine {

class NavBackend;
class TypeRegistry;
class World;

// NavMeshSurface and NavMeshAgent.
void register_nav_types(TypeRegistry& types);

// Registers the types and adds the NavSystem with that backend; once per world.
Status install_nav(World& world, std::unique_ptr<NavBackend> backend);

}  // namespace engine
