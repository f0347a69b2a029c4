// ImGuiInterface: the scenes' interface in the window, drawn with Dear ImGui over SDL2 and
// OpenGL 3.3. Each frame it walks every shown canvas and draws its elements at their layout
// rectangles for the drawable's size; it turns mouse and finger events into taps, held pedals
// and wheel drags through a PointerRouter. The world's message for the player shows as a strip
// across the top for a few seconds. The front end gives it the platform's native window
// and context, feeds it raw events first and calls draw() as an overlay. No library type shows
// here, so the front end builds without the interface's libraries on its include path.
#pragma once

#include <memory>

#include "engine/core/status.h"

namespace engine {

class World;

class ImGuiInterface {
public:
    // sdl_window: an SDL_Window*; gl_context: its current SDL_GLContext.
    static Status open(World& world, void* sdl_window, void* gl_context, std::unique_ptr<ImGuiInterface>& out);

    ImGuiInterface(const ImGuiInterface&) = delete;
    ImGuiInterface& operator=(const ImGuiInterface&) = delete;
    // Needs the GL context still standing.
    ~ImGuiInterface();

    // native_event: an SDL_Event*. True when the interface took it (a tap on an element).
    bool handle_event(const void* native_event);
    // Draws every shown canvas over the frame (before the swap).
    void draw();

    // Mean time of draw() so far, in milliseconds (0 before the first).
    double mean_draw_ms() const;

    class Impl;

private:
    explicit ImGuiInterface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
