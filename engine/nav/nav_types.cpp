/*
 * Puts navigation into a world; both refusals come before the first change, so a failed install
 * leaves the world as it was.
 */
#include "engine/nav/nav_types.h"

#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"

namespace engine {

void register_nav_types(TypeRegistry& types) {
    types.add<NavMeshSurface>();
    types.add<NavMeshAgent>();
}

Status install_nav(World& world, std::unique_ptr<NavBackend> backend) {
    // Tested first, so a second call leaves the running system in place.
    if (world.system<NavSystem>()) return Status::error("navigation is already installed in this world");
    if (!backend) return Status::error("no navigation backend");
    register_nav_types(world.types());
    world.add_system(std::make_unique<NavSystem>(std::move(backend)));
    return Status::ok();
}

}  // namespace engine
