// WindowFrontEnd: the game in a real window. It opens the SDL platform and the OpenGL renderer,
// puts them into the world in place of the headless ones (the platform as the world's host, the
// renderer behind the RenderSystem, a FramePresenter at the end of every frame), pauses the level
// when the window goes to the background, and plays frames in real time. Closing gives the world
// its headless platform and null renderer back while the GL context still stands.
// The 2D interface (engine/ui's ImGui backend) sees the window's events first and draws over the
// scene as the platform's overlay. A Recording can keep what the window's events did to the game
// (the fingers and the mouse on the interface, the keys, buttons and axes, the focus lost) and the
// length of every real-time frame, so a headless replay plays the session exactly.
// Leans on engine/platform's WindowPlatform, engine/render's WindowRenderBackend and PlatformSystem.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/status.h"
#include "engine/platform/window_platform.h"

namespace engine {
class GameObject;
class World;
class WindowInterface;
class WindowRenderBackend;
}  // namespace engine

namespace app {

class FramePresenter;
struct Recording;
struct ScreenAction;

class WindowFrontEnd {
public:
    explicit WindowFrontEnd(engine::World& world);
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;
    ~WindowFrontEnd();

    // no_display: there is no video device at all (the caller runs headless instead).
    engine::Status open(const engine::WindowOptions& options, bool& no_display);
    void close();
    bool is_open() const { return m_platform != nullptr; }

    // Plays real-time frames (each at most max_frame seconds) until the window closes, the game
    // quits, a scene fails, or frames / seconds run out when given. The window's events are taken
    // before each frame.
    void play(std::optional<std::uint64_t> frames, std::optional<double> seconds, double max_frame);
    // From now on the window's events and play's frame lengths go into recording too (null stops);
    // the window must be open.
    void record_into(Recording* recording);
    // The frame as it stands, scene and overlays, into a PNG file.
    engine::Status screenshot(const std::filesystem::path& file);
    // A mouse click at the element's centre, queued as the window's own events: the next frame's
    // event pump hands it to the interface as a player's click would be.
    engine::Status tap(const engine::GameObject& element);

    engine::WindowPlatform& platform() { return *m_platform; }
    engine::WindowRenderBackend& renderer() { return *m_renderer; }

private:
    engine::Status install_interface();
    void take_events();
    void keep(const ScreenAction& action);

    engine::World& m_world;
    engine::WindowPlatform* m_platform = nullptr;
    engine::WindowRenderBackend* m_renderer = nullptr;
    FramePresenter* m_presenter = nullptr;
    std::unique_ptr<engine::WindowInterface> m_interface;
    Recording* m_recording = nullptr;
};

// The windowed game's sound: the device's backend replaces the silent one; without a device the
// world plays on silently (one log line says so).
void switch_on_sound(engine::World& world);

}  // namespace app
