// WindowInterface: the scenes' interface in the windowed front end, drawn over the scene. The front
// end feeds it the window's raw events first and calls draw() as the platform's overlay. The Dear
// ImGui one is in imgui/; this header names no library type (native handles are void*).
#pragma once

#include <memory>

#include "engine/core/status.h"
#include "engine/ui/pointer_router.h"

namespace engine {

class World;

class WindowInterface {
public:
    virtual ~WindowInterface() = default;

    // native_event: the platform's event (an SDL_Event*). True when the interface took it (a tap
    // on an element).
    virtual bool handle_event(const void* native_event) = 0;
    // Draws every shown canvas over the frame (before the swap).
    virtual void draw() = 0;
    // Mean time of draw() so far, in milliseconds (0 before the first).
    virtual double mean_draw_ms() const = 0;
    // The fingers and the mouse on the interface (a recording listens to them).
    virtual PointerRouter& pointers() = 0;
};

// sdl_window: an SDL_Window*; gl_context: its current SDL_GLContext. Dropping the interface needs
// the GL context still standing.
Status open_imgui_interface(World& world, void* sdl_window, void* gl_context, std::unique_ptr<WindowInterface>& out);

}  // namespace engine
