#include "engine/platform/sdl/sdl_platform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/core/input.h"

namespace engine {
namespace {

constexpr std::string_view kPointer = "Pointer";

// SDL's name and its lower-case spelling; both are set so either naming reads the key.
void set_key(Input& input, SDL_Keycode key, bool held) {
    const char* name = SDL_GetKeyName(key);
    if (!name || !*name) return;
    input.set_key(name, held);
    std::array<char, 32> lower{};
    const std::size_t n = std::min(std::strlen(name), lower.size() - 1);
    bool differs = false;
    for (std::size_t i = 0; i < n; ++i) {
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        differs = differs || lower[i] != name[i];
    }
    if (differs) input.set_key(std::string_view(lower.data(), n), held);
}

void set_pointer(Input& input, double x, double y) {
    input.set_axis("PointerX", x);
    input.set_axis("PointerY", y);
}

std::string_view mouse_button_name(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kPointer;
        case SDL_BUTTON_RIGHT: return "MouseRight";
        case SDL_BUTTON_MIDDLE: return "MouseMiddle";
        default: return {};
    }
}

// Offscreen and dummy video are no display: SDL falls back to them when there is none. They are
// used when asked for by name (SDL_VIDEODRIVER), which pictures without a display server rely on.
bool shows_a_window(const char* driver) {
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Without a Wayland session, probing for one only prints a complaint; the other drivers are tried.
void prefer_present_drivers() {
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_DISPLAY")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
}

// The desktop shows it in the task bar and the title bar; a wrong size is no icon rather than a fault.
void set_icon(SDL_Window* window, const WindowOptions& options) {
    const int n = options.icon_size;
    if (n <= 0 || options.icon_rgba.size() != static_cast<std::size_t>(n) * n * 4) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.icon_rgba.data()), n,
                                                              n, 32, n * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

Status open_window_platform(const WindowOptions& options, std::unique_ptr<WindowPlatform>& out, bool& no_display) {
    no_display = false;
    // Touches are handled as touches; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    prefer_present_drivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        no_display = true;
        return Status::error(std::string("no display: ") + SDL_GetError());
    }
    if (!shows_a_window(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        no_display = true;
        return Status::error("no display");
    }
    auto platform = std::make_unique<SdlPlatform>();
    Status s = platform->open(options);
    if (!s) return s;
    out = std::move(platform);
    return Status::ok();
}

SdlPlatform::~SdlPlatform() {
    m_devices.reset();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Status SdlPlatform::open(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Landscape: a portrait request is turned on its side.
    const int width = std::max(options.width, options.height);
    const int height = std::min(options.width, options.height);
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags);
    if (!m_window) return Status::error(std::string("cannot open the window: ") + SDL_GetError());
    set_icon(m_window, options);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return Status::error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(m_window, m_context);
    m_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!m_vsync) SDL_GL_SetSwapInterval(0);
    m_frame_cap_hz = options.frame_cap_hz;
    m_devices = std::make_unique<SdlDevices>();
    m_last_present = std::chrono::steady_clock::now();
    return Status::ok();
}

void SdlPlatform::open_link(const std::string& url) {
    // The world checks the scheme already; a platform asked directly checks it again.
    if (!link_allowed(url)) return;
    m_links.push_back(url);
    SDL_OpenURL(url.c_str());
}

void SdlPlatform::pump_events(Input& input) {
    SDL_Event event;
    if (m_devices) m_devices->begin_events(input);
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            m_close_requested = true;
            continue;
        }
        if (offered_to_listeners(event)) continue;
        const PixelSize size = window_size();
        if (m_devices && m_devices->handle(event, input, size.width, size.height)) continue;
        handle(event, input);
    }
    if (m_devices) m_devices->end_events(input);
}

bool SdlPlatform::offered_to_listeners(const SDL_Event& event) {
    // Window events always reach the platform too: focus and size matter whatever the interface does.
    bool consumed = false;
    for (const EventListener& listener : m_listeners) {
        if (listener(&event)) consumed = true;
    }
    return consumed && event.type != SDL_WINDOWEVENT;
}

void SdlPlatform::handle(const SDL_Event& event, Input& input) {
    const PixelSize size = window_size();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            set_key(input, event.key.keysym.sym, event.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION:
            set_pointer(input, event.motion.x, event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::string_view name = mouse_button_name(event.button.button);
            if (name.empty()) return;
            if (name == kPointer) set_pointer(input, event.button.x, event.button.y);
            input.set_button(name, event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Touch coordinates are 0..1 of the window.
            set_pointer(input, event.tfinger.x * size.width, event.tfinger.y * size.height);
            if (event.type != SDL_FINGERMOTION) input.set_button(kPointer, event.type == SDL_FINGERDOWN);
            return;
        case SDL_WINDOWEVENT:
            handle_window_event(event.window, input);
            return;
        default:
            return;
    }
}

void SdlPlatform::handle_window_event(const SDL_WindowEvent& event, Input& input) {
    if (event.event != SDL_WINDOWEVENT_FOCUS_LOST && event.event != SDL_WINDOWEVENT_MINIMIZED) return;
    // Keys held when the focus went would never see their release.
    input.release_all();
    if (m_background) m_background();
}

void SdlPlatform::push_click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(m_window);
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

void SdlPlatform::draw_overlays() {
    for (const Overlay& overlay : m_overlays) overlay();
}

void SdlPlatform::present() {
    draw_overlays();
    SDL_GL_SwapWindow(m_window);
    hold_frame_cap();
}

void SdlPlatform::hold_frame_cap() {
    using Clock = std::chrono::steady_clock;
    // With vsync the swap waits already and this rarely sleeps; without it, this is the cap.
    if (m_frame_cap_hz > 0) {
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_frame_cap_hz));
        const Clock::time_point due = m_last_present + frame;
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    m_last_present = Clock::now();
}

PixelSize SdlPlatform::window_size() const {
    PixelSize size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

PixelSize SdlPlatform::drawable_size() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(m_window, &size.width, &size.height);
    return size;
}

}  // namespace engine
