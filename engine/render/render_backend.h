// RenderBackend: what draws the world. Headless worlds run the null backend (null/); the window's
// renderer is in gl/. It reads the render components (Camera, MeshRenderer, Light) itself.
#pragma once

namespace engine {

class Component;
class World;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the world as it stands at the end of a frame, through main_camera(world).
    virtual void render(World& world) = 0;
    // A component is about to be freed: drop whatever the backend keeps for it.
    virtual void component_destroyed(const Component& component) = 0;
};

}  // namespace engine
