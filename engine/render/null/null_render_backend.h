// NullRenderBackend: the headless backend; the render components are data only.
#pragma once

#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    void render(World&) override {}
    void component_destroyed(const Component&) override {}
};

}  // namespace engine
