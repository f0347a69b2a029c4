/*
 * Shows each drawn frame, then feeds the window's events, size and close request back into the
 * world; once detached, its calls do nothing.
 */
#include "app/frame_presenter.h"

#include "engine/core/world.h"
#include "engine/platform/window_platform.h"
#include "engine/render/window_render_backend.h"

namespace app {

void FramePresenter::start(engine::World& world) {
    if (m_platform) take_events(world);
}

void FramePresenter::frame_end(engine::World& world, double) {
    if (!m_platform) return;
    m_platform->present();
    if (m_takes_events) take_events(world);
}

void FramePresenter::take_events(engine::World& world) {
    // detach() clears both pointers together, so this one test also covers m_renderer below.
    if (!m_platform) return;
    m_platform->pump_events(world.input());
    const engine::PixelSize size = m_platform->drawable_size();
    m_renderer->set_viewport(size.width, size.height);
    if (m_platform->close_requested()) world.quit();
}

}  // namespace app
