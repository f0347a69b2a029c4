#include "app/window_front_end.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/ad_overlay_view.h"
#include "app/background_pause.h"
#include "app/engine_setup.h"
#include "app/frame_presenter.h"
#include "app/recording.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_output.h"
#include "engine/core/world.h"
#include "engine/render/render_types.h"
#include "engine/render/window_render_backend.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/window_interface.h"

namespace app {
namespace {

// Under the address sanitizer, the libraries the window has loaded (the GL driver, the sound
// backends) stay loaded to the end: what they never free is then reported under their names,
// which the leak suppressions can match, instead of as code that is gone.
void keep_libraries_loaded() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* names) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Opened again with no load and no delete: each is marked to stay, and nothing new comes in.
    for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

void switch_on_sound(engine::World& world) { engine::start_openal_sound(world); }

engine::Status WindowFrontEnd::open(const engine::WindowOptions& options, bool& no_display) {
    std::unique_ptr<engine::WindowPlatform> platform;
    engine::Status s = engine::open_window_platform(options, platform, no_display);
    if (!s) return s;
    std::unique_ptr<engine::WindowRenderBackend> renderer;
    s = engine::make_gl_render_backend(renderer);
    if (!s) return engine::Status::error("cannot start the renderer: " + s.message());

    m_platform = platform.get();
    m_renderer = renderer.get();
    const engine::PixelSize size = m_platform->drawable_size();
    m_renderer->set_viewport(size.width, size.height);
    m_platform->set_background_listener([this] {
        // The platform has let go of the keys already; a replay's focus-lost lets go of them too.
        if (m_recording) keep({ScreenAction::Kind::FocusLost});
        pause_for_background(m_world);
    });
    use_platform(m_world, std::move(platform));
    engine::install_render(m_world, std::move(renderer));
    auto presenter = std::make_unique<FramePresenter>(*m_platform, *m_renderer);
    m_presenter = &m_world.add_system(std::move(presenter));
    m_presenter->start(m_world);
    switch_on_sound(m_world);
    if (auto* ads = m_world.system<AdOverlayView>()) {
        ads->set_screen_source([this](double& width, double& height) {
            if (!m_platform) return false;
            const engine::PixelSize size = m_platform->drawable_size();
            width = size.width;
            height = size.height;
            return true;
        });
    }
    s = install_interface();
    keep_libraries_loaded();
    return s;
}

engine::Status WindowFrontEnd::install_interface() {
    engine::Status s = engine::open_imgui_interface(m_world, m_platform->native_window(), m_platform->gl_context(), m_interface);
    if (!s) return engine::Status::error("cannot start the interface: " + s.message());
    // The platform outlives the interface only until close(), which drops the interface first.
    engine::WindowInterface* ui = m_interface.get();
    m_platform->add_event_listener([this, ui](const void* event) { return m_interface && ui->handle_event(event); });
    m_platform->add_overlay([this, ui] {
        if (m_interface) ui->draw();
    });
    return engine::Status::ok();
}

WindowFrontEnd::WindowFrontEnd(engine::World& world) : m_world(world) {}

WindowFrontEnd::~WindowFrontEnd() { close(); }

void WindowFrontEnd::close() {
    if (!m_platform) return;
    record_into(nullptr);
    m_presenter->detach();
    if (auto* ads = m_world.system<AdOverlayView>()) ads->set_screen_source(nullptr);
    // The device goes with the window; the world plays on silently if it keeps running.
    if (auto* audio = m_world.system<engine::AudioSystem>()) audio->set_backend(nullptr);
    // The interface's GL objects and the renderer's go while the platform's context still stands.
    m_interface.reset();
    // The renderer's GL objects go first, while the platform's context still stands.
    engine::install_render(m_world, nullptr);
    use_platform(m_world, engine::make_headless_platform());
    m_platform = nullptr;
    m_renderer = nullptr;
}

void WindowFrontEnd::play(std::optional<std::uint64_t> frames, std::optional<double> seconds, double max_frame) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    const double until = m_world.time().unscaled_time() + seconds.value_or(0);
    m_presenter->set_takes_events(false);
    for (std::uint64_t played = 0; !m_world.quit_requested() && m_world.failure().empty(); ++played) {
        if (frames && played >= *frames) break;
        if (seconds && m_world.time().unscaled_time() >= until) break;
        take_events();
        if (m_world.quit_requested()) break;
        const Clock::time_point now = Clock::now();
        // A stall (a drag of the window, a debugger) plays as one long frame, not a catch-up.
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, max_frame);
        last = now;
        if (m_recording) m_recording->frames.push_back(dt);
        m_world.frame(dt);
    }
    m_presenter->set_takes_events(true);
}

// Between frames, as a replay performs them; while recording, the input the events set is heard.
void WindowFrontEnd::take_events() {
    engine::Input& input = m_world.input();
    if (m_recording) {
        input.set_listener([this](engine::Input::Kind kind, std::string_view name, double value) {
            using Kind = ScreenAction::Kind;
            const Kind as = kind == engine::Input::Kind::Key ? Kind::Key : kind == engine::Input::Kind::Button ? Kind::Button : Kind::Axis;
            keep({as, std::string(name), value});
        });
    }
    m_presenter->take_events(m_world);
    input.set_listener(nullptr);
}

void WindowFrontEnd::record_into(Recording* recording) {
    m_recording = m_platform ? recording : nullptr;
    if (!m_interface) return;
    engine::PointerRouter::Listener listener;
    if (m_recording) {
        listener = [this](const engine::PointerInput& p) { keep(ScreenAction(p)); };
    }
    m_interface->pointers().set_listener(std::move(listener));
}

void WindowFrontEnd::keep(const ScreenAction& action) { m_recording->events.push_back({m_world.frame_count(), action}); }

engine::Status WindowFrontEnd::tap(const engine::GameObject& element) {
    if (!m_platform) return engine::Status::error("tap needs a window");
    if (!element.active_in_hierarchy()) return engine::Status::error("\"" + element.path() + "\" is not shown");
    const engine::PixelSize drawable = m_platform->drawable_size();
    const engine::PixelSize window = m_platform->window_size();
    const std::optional<engine::PixelRect> rect =
        engine::pixel_rect(element, {static_cast<double>(drawable.width), static_cast<double>(drawable.height)});
    if (!rect || drawable.width <= 0 || drawable.height <= 0) {
        return engine::Status::error("\"" + element.path() + "\" is not an interface element");
    }
    // Layout pixels count up from the bottom of the drawable; the window's units down from its top.
    const double x = (rect->x + rect->width / 2) * window.width / drawable.width;
    const double y = (drawable.height - (rect->y + rect->height / 2)) * window.height / drawable.height;
    m_platform->push_click(static_cast<int>(x), static_cast<int>(y));
    return engine::Status::ok();
}

engine::Status WindowFrontEnd::screenshot(const std::filesystem::path& file) {
    if (!m_platform) return engine::Status::error("screenshot needs a window");
    // The back buffer is undefined after a swap: draw the frame again as it stands, sharp.
    m_renderer->render_still(m_world);
    m_platform->draw_overlays();
    return m_renderer->save_screenshot(file);
}

}  // namespace app
