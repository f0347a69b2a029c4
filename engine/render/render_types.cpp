/*
 * Makes a world able to load and draw render components, by registering their types and installing
 * a RenderSystem.
 */
#include "engine/render/render_types.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"

namespace engine {

void register_render_types(TypeRegistry& types) {
    types.add<Camera>();
    types.add<MeshRenderer>();
    types.add<Light>();
    types.add<ParticleEmitter>();
}

void install_render(World& world, std::unique_ptr<RenderBackend> backend) {
    register_render_types(world.types());
    // Reusing the system keeps a repeated install from adding a second one, which would draw the
    // world twice each frame.
    if (RenderSystem* existing = world.system<RenderSystem>()) {
        existing->set_backend(std::move(backend));
        return;
    }
    world.add_system(std::make_unique<RenderSystem>(std::move(backend)));
}

}  // namespace engine
