// WindowPlatform: the platform of the windowed front end: one window with an OpenGL 3.3 core
// context, its events turned into engine::Input, the frame's present (overlays, swap, frame cap)
// and hooks for the 2D interface layer, which sees raw events first and draws over the scene.
// The SDL backend is in sdl/; nothing here names a library type (native handles are void*).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/platform/platform.h"

namespace engine {

class Input;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Vsync first; when the driver refuses it, present() sleeps out the rest of each frame.
    bool vsync = true;
    // 0: no cap (benchmarks measure the renderer, not the display).
    double frame_cap_hz = 60;
    std::string title = "Convoy";
    // The window's icon, icon_size x icon_size RGBA pixels, rows top first; none when empty.
    std::vector<std::uint8_t> icon_rgba;
    int icon_size = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class WindowPlatform : public Platform {
public:
    // Gets a pointer to the native event (an SDL_Event); true when it consumed it, so the event
    // does not also reach the game's input (a tap on an interface button).
    using EventListener = std::function<bool(const void* native_event)>;
    // Drawing over the scene, after it and before the swap (the 2D interface).
    using Overlay = std::function<void()>;
    // The window lost focus or was minimised.
    using BackgroundListener = std::function<void()>;

    // Turns pending events into input: keys, pointer, touch; a close request, focus and size.
    virtual void pump_events(Input& input) = 0;
    virtual bool close_requested() const = 0;

    virtual void add_event_listener(EventListener listener) = 0;
    virtual void add_overlay(Overlay overlay) = 0;
    virtual void set_background_listener(BackgroundListener listener) = 0;

    // Queues a left mouse press and release at a window point, as the window system would send
    // them (scripted taps through the real event path).
    virtual void push_click(int x, int y) = 0;

    // Runs the overlays, shows the frame and holds the frame cap.
    virtual void present() = 0;
    virtual void draw_overlays() = 0;

    // The window in screen units and its drawable in pixels (they differ on high-DPI screens).
    virtual PixelSize window_size() const = 0;
    virtual PixelSize drawable_size() const = 0;
    virtual bool vsync() const = 0;

    // SDL_Window* and SDL_GLContext, for the interface layer's own backend.
    virtual void* native_window() const = 0;
    virtual void* gl_context() const = 0;
};

// Opens the window and makes its context current. no_display is set when there is no video
// device at all (SDL cannot start video), as opposed to a window or context that failed.
Status open_window_platform(const WindowOptions& options, std::unique_ptr<WindowPlatform>& out, bool& no_display);

}  // namespace engine
