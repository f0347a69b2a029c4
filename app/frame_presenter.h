// FramePresenter: the windowed end of every world frame, whoever runs the frames (free play, a
// scenario script, the autopilot): after the renderer has drawn the scene it runs the overlays
// and swaps (WindowPlatform::present), then turns the window's events into input for the next
// frame, follows window size changes and turns a close request into the world's quit. Free play
// takes the events itself between frames instead, where a replay puts them. Added after the
// RenderSystem, so it runs after the scene is drawn.
#pragma once

#include "engine/core/world_system.h"

namespace engine {
class WindowPlatform;
class WindowRenderBackend;
}  // namespace engine

namespace app {

class FramePresenter final : public engine::WorldSystem {
public:
    FramePresenter(engine::WindowPlatform& platform, engine::WindowRenderBackend& renderer)
        : m_platform(&platform), m_renderer(&renderer) {}

    // Events and the drawable size before the first frame.
    void start(engine::World& world);
    void frame_end(engine::World& world, double unscaled_dt) override;
    // The window is going: from now on frames are not shown.
    void detach() { m_platform = nullptr; m_renderer = nullptr; }

    // Whether frame_end takes the events (else whoever runs the frames calls take_events).
    void set_takes_events(bool takes) { m_takes_events = takes; }
    void take_events(engine::World& world);

private:
    engine::WindowPlatform* m_platform;
    engine::WindowRenderBackend* m_renderer;
    bool m_takes_events = true;
};

}  // namespace app
