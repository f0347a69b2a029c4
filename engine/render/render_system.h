// RenderSystem: the world's hook for drawing. It holds the backend and hands it the world at the
// end of every frame, and tells it about components going away.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"
#include "engine/core/world_system.h"

namespace engine {

class RenderSystem final : public WorldSystem {
public:
    // A null backend stands in when none is given.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);

    RenderBackend& backend() { return *m_backend; }
    void set_backend(std::unique_ptr<RenderBackend> backend);

    void frame_end(World& world, double unscaled_dt) override;
    void component_destroyed(World& world, Component& component) override;

private:
    std::unique_ptr<RenderBackend> m_backend;
};

}  // namespace engine
