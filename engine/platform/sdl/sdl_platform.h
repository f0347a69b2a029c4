// SdlPlatform: the window, its OpenGL 3.3 core context and its events on SDL2. Keys reach
// engine::Input under SDL's key name ("W", "Up", "Space", "Escape": what the pedals read) and
// its lower-case form ("w", "up", "space", "escape"); the left mouse button and touches are the
// "Pointer" button with "PointerX"/"PointerY" axes in window units. Links open through
// SDL_OpenURL, never a shell. Game pads, tilt and the camera axes are SdlDevices'.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_devices.h"
#include "engine/platform/window_platform.h"

namespace engine {

class SdlPlatform final : public WindowPlatform {
public:
    SdlPlatform() = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    // Video is started already; creates the window and the context.
    Status open(const WindowOptions& options);

    void open_link(const std::string& url) override;
    const std::vector<std::string>& opened_links() const override { return m_links; }

    void pump_events(Input& input) override;
    bool close_requested() const override { return m_close_requested; }
    void add_event_listener(EventListener listener) override { m_listeners.push_back(std::move(listener)); }
    void add_overlay(Overlay overlay) override { m_overlays.push_back(std::move(overlay)); }
    void set_background_listener(BackgroundListener listener) override { m_background = std::move(listener); }

    void push_click(int x, int y) override;

    void present() override;
    void draw_overlays() override;

    PixelSize window_size() const override;
    PixelSize drawable_size() const override;
    bool vsync() const override { return m_vsync; }
    void* native_window() const override { return m_window; }
    void* gl_context() const override { return m_context; }

private:
    bool offered_to_listeners(const SDL_Event& event);
    void handle(const SDL_Event& event, Input& input);
    void handle_window_event(const SDL_WindowEvent& event, Input& input);
    void hold_frame_cap();

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_vsync = false;
    double m_frame_cap_hz = 0;
    bool m_close_requested = false;
    std::chrono::steady_clock::time_point m_last_present{};
    std::vector<std::string> m_links;
    std::vector<EventListener> m_listeners;
    std::vector<Overlay> m_overlays;
    BackgroundListener m_background;
    // Pads, tilt and the camera axes; made with the window, after video has started.
    std::unique_ptr<SdlDevices> m_devices;
};

}  // namespace engine
