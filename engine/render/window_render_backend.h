// WindowRenderBackend: the renderer of the windowed front end, drawing into the window's default
// framebuffer with the context the platform made current. The OpenGL backend is in gl/; this
// header names no graphics library type.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/status.h"
#include "engine/render/render_backend.h"

namespace engine {

// What the last frame drew (benchmarks and tests read it).
struct RenderStats {
    int draw_calls = 0;
    int shadow_draw_calls = 0;
    int lights = 0;
    // The 3D view's internal resolution (the window's unless frames ran slow).
    int view_width = 0;
    int view_height = 0;
};

class WindowRenderBackend : public RenderBackend {
public:
    // The drawable in pixels; set at start and whenever the window changes size.
    virtual void set_viewport(int width, int height) = 0;
    // Draws the world for a picture: at the window's full resolution whatever the frame rate,
    // and not counted as a frame of it.
    virtual void render_still(World& world) = 0;
    // On (the default): the 3D view's resolution drops while frames miss 60 Hz. Off: always full.
    virtual void set_adaptive_resolution(bool on) = 0;
    // The framebuffer as it stands (draw the frame and its overlays first) as a PNG file.
    virtual Status save_screenshot(const std::filesystem::path& file) = 0;
    virtual const RenderStats& stats() const = 0;
};

// Needs a current OpenGL 3.3 core context; builds the meshes, shaders and shadow map once.
Status make_gl_render_backend(std::unique_ptr<WindowRenderBackend>& out);

}  // namespace engine
