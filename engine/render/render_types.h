// Setting up rendering in a world: the component classes for scenes and the RenderSystem.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"

namespace engine {

class TypeRegistry;
class World;

// Camera, MeshRenderer and Light.
void register_render_types(TypeRegistry& types);

// Registers the render types and adds the RenderSystem with backend (the null backend when none
// is given); a world that has one already gets the new backend instead.
void install_render(World& world, std::unique_ptr<RenderBackend> backend = nullptr);

}  // namespace engine
