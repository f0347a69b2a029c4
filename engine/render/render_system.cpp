/*
 * Passes frame ends and component removals on to the one backend it owns.
 */
#include "engine/render/render_system.h"

#include "engine/render/null/null_render_backend.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) { set_backend(std::move(backend)); }

void RenderSystem::set_backend(std::unique_ptr<RenderBackend> backend) {
    // Null is replaced here, for the constructor too, so the calls below can use m_backend
    // unchecked.
    m_backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::frame_end(World& world, double) { m_backend->render(world); }

void RenderSystem::component_destroyed(World&, Component& component) { m_backend->component_destroyed(component); }

}  // namespace engine
