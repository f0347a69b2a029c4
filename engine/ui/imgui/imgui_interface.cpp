/*
 * Connects ImGui to the SDL window and the world: starting it creates the context, loads the font
 * and brings up the SDL and OpenGL backends, in that order. Raw events become pointer calls on a
 * PointerRouter, which says whether the interface took them. A draw then reads the same router, so
 * pressed elements show as pressed, and hands the world to InterfacePainter before laying the
 * notice on top. The GL context must outlive the object, whose destructor shuts the backends down.
 */
#include "engine/ui/imgui/imgui_interface.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/imgui/interface_font.h"
#include "engine/ui/imgui/interface_painter.h"
#include "engine/ui/pointer_router.h"

namespace engine {
namespace {

// The mouse is one more pointer beside the fingers; SDL's finger ids are never negative.
constexpr std::int64_t kMousePointer = -1;
// Baked once, large enough that the biggest titles scale down rather than up.
constexpr float kFontPixels = 56;
// A message for the player stays this long (unscaled seconds), fading over the last one.
constexpr double kNoticeSeconds = 8;

}  // namespace

class ImGuiInterface::Impl {
public:
    // The painter has no font until load_font replaces it during start.
    Impl(World& world, SDL_Window* window) : m_world(world), m_window(window), m_painter(nullptr) {}
    ~Impl() {
        // Undoes start in reverse. The flags let a start that failed half way be undone too: if
        // OpenGL fails, the SDL backend and the context still go.
        if (m_gl_started) ImGui_ImplOpenGL3_Shutdown();
        if (m_sdl_started) ImGui_ImplSDL2_Shutdown();
        if (m_context) ImGui::DestroyContext(m_context);
    }

    Status start(void* gl_context) {
        IMGUI_CHECKVERSION();
        m_context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // The interface is drawn, not laid out by ImGui: no settings file, no log file.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // Fonts go into the atlas before the first frame, when the OpenGL backend uploads it.
        load_font(io);
        m_sdl_started = ImGui_ImplSDL2_InitForOpenGL(m_window, gl_context);
        if (!m_sdl_started) return Status::error("the interface cannot start on the window");
        m_gl_started = ImGui_ImplOpenGL3_Init("#version 330 core");
        if (!m_gl_started) return Status::error("the interface cannot start its OpenGL renderer");
        return Status::ok();
    }

    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can repeat a touch as mouse events marked SDL_TOUCH_MOUSEID. Taking those as
                // well would make two pointers of one finger.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
                return pointer(e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, kMousePointer,
                               from_window(e.button.x, e.button.y));
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
                return pointer(Phase::Move, kMousePointer, from_window(e.motion.x, e.motion.y));
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down : e.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
                return pointer(phase, static_cast<std::int64_t>(e.tfinger.fingerId), from_touch(e.tfinger.x, e.tfinger.y));
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // The release of a held pointer may not arrive once the window has lost focus,
                    // which would leave a pedal down. The event still counts as not taken, so the
                    // caller can act on it.
                    m_pointers.release_all();
                }
                return false;
            default:
                return false;
        }
    }

    void draw() {
        using Clock = std::chrono::steady_clock;
        // Times the work on this side; the graphics card may finish the frame later.
        const Clock::time_point began = Clock::now();
        ImGui::SetCurrentContext(m_context);
        ImGui_ImplOpenGL3_NewFrame();
        // The first call uploaded the font atlas; its pixels on this side are not needed again.
        ImGuiIO& io = ImGui::GetIO();
        if (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
        ImGui_ImplSDL2_NewFrame();
        // A picture taken right after a frame draws twice within a tick; ImGui wants time to pass.
        io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
        ImGui::NewFrame();
        const Vec2 screen = drawable();
        // The painter measures in drawable pixels and ImGui in window units: a 2560 pixel drawable
        // on a 1280 unit window gives 0.5. A drawable of no width gives 1 instead of dividing by
        // zero.
        const float to_ui = screen.x > 0 ? io.DisplaySize.x / static_cast<float>(screen.x) : 1.0f;
        // The background list lies under the foreground list that draw_notice uses, so the notice
        // covers the interface.
        m_painter.paint(m_world, m_pointers, *ImGui::GetBackgroundDrawList(), screen, to_ui,
                        m_world.time().unscaled_time());
        draw_notice(io);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        m_draw_seconds += std::chrono::duration<double>(Clock::now() - began).count();
        ++m_draws;
    }

    // Averages over the draws since the start; 0 before the first one.
    double mean_draw_ms() const { return m_draws ? 1000.0 * m_draw_seconds / static_cast<double>(m_draws) : 0; }
    PointerRouter& pointers() { return m_pointers; }

private:
    enum class Phase { Down, Move, Up };

    // The world's last message for the player as a dark strip across the top, over the interface,
    // wrapped to the screen; it takes no taps.
    void draw_notice(const ImGuiIO& io) {
        const World::PlayerNotice& notice = m_world.player_notice();
        const double age = m_world.time().unscaled_time() - notice.told_at;
        // A negative age, with told_at ahead of the clock, shows nothing.
        if (notice.text.empty() || age < 0 || age > kNoticeSeconds || !m_font) return;
        // At age 5 the clamp gives 1; at 7.5 half a second is left and alpha is 0.5.
        const float alpha = static_cast<float>(std::clamp(kNoticeSeconds - age, 0.0, 1.0));
        // A 720 unit high window gives text of 20; below 504 units the floor of 14 holds.
        const float size = std::max(14.0f, io.DisplaySize.y / 36);
        const float margin = size * 0.6f;
        // Leaves one margin outside the strip and one inside it on both sides: at size 20 the
        // margin is 12, so 1280 units leave 1232 for text.
        const float wrap = std::max(size, io.DisplaySize.x - 4 * margin);
        const ImVec2 text = m_font->CalcTextSizeA(size, FLT_MAX, wrap, notice.text.c_str());
        const ImVec2 corner(margin, margin);
        const ImVec2 far(io.DisplaySize.x - margin, margin + text.y + 2 * margin);
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        list.AddRectFilled(corner, far, ImGui::GetColorU32(ImVec4(0.08f, 0.08f, 0.08f, 0.85f * alpha)), size * 0.3f);
        // Centres the wrapped block as a whole; the lines within it start at the same left edge.
        const ImVec2 at(std::max(2 * margin, (io.DisplaySize.x - text.x) / 2), 2 * margin);
        list.AddText(m_font, size, at, ImGui::GetColorU32(ImVec4(1, 0.92f, 0.75f, alpha)), notice.text.c_str(), nullptr, wrap);
    }

    // A missing file and a file ImGui cannot load end alike, in the built-in font, so a bad font
    // does not stop the start.
    void load_font(ImGuiIO& io) {
        const std::filesystem::path file = find_interface_font();
        ImFont* font = nullptr;
        if (!file.empty()) font = io.Fonts->AddFontFromFileTTF(file.c_str(), kFontPixels);
        if (!font) {
            m_world.log().write("interface: no TrueType font found (install fonts-dejavu-core); using ImGui's small built-in font");
            ImFontConfig config;
            config.SizePixels = 13;
            font = io.Fonts->AddFontDefault(&config);
        }
        // The atlas owns the font. The painter and m_font borrow it, and it lasts until the
        // context is destroyed.
        m_painter = InterfacePainter(font);
        m_font = font;
    }

    bool pointer(Phase phase, std::int64_t id, Vec2 point) {
        // Measured for each event, so the hit test follows a window that has just been resized.
        const Vec2 screen = drawable();
        switch (phase) {
            case Phase::Down: return m_pointers.down(m_world, screen, id, point);
            case Phase::Move: return m_pointers.move(m_world, screen, id, point);
            case Phase::Up: return m_pointers.up(m_world, screen, id, point);
        }
        return false;
    }

    Vec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        return {static_cast<double>(w), static_cast<double>(h)};
    }

    // Window units, y down, to layout pixels, y up (the drawable may be larger on high-DPI screens).
    Vec2 from_window(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        const Vec2 d = drawable();
        const double sx = ww > 0 ? d.x / ww : 1, sy = wh > 0 ? d.y / wh : 1;
        // The half aims at the middle of the window unit. In a 1280x720 window with a 2560x1440
        // drawable, the top left unit (0, 0) becomes (1, 1439).
        return {(x + 0.5) * sx, d.y - (y + 0.5) * sy};
    }

    // Touch positions are 0..1 of the window, y down.
    Vec2 from_touch(float x, float y) const {
        const Vec2 d = drawable();
        // On a drawable 1440 high, a touch at y 0.25 lands at 1080, counted from the bottom.
        return {x * d.x, d.y - y * d.y};
    }

    World& m_world;
    SDL_Window* m_window;
    ImGuiContext* m_context = nullptr;
    bool m_sdl_started = false;
    bool m_gl_started = false;
    InterfacePainter m_painter;
    ImFont* m_font = nullptr;
    PointerRouter m_pointers;
    double m_draw_seconds = 0;
    std::uint64_t m_draws = 0;
};

// Sets out on success alone; a failed start destroys the Impl, which undoes the steps already
// taken.
Status ImGuiInterface::open(World& world, void* sdl_window, void* gl_context, std::unique_ptr<ImGuiInterface>& out) {
    if (!sdl_window || !gl_context) return Status::error("the interface needs a window and its OpenGL context");
    auto impl = std::make_unique<Impl>(world, static_cast<SDL_Window*>(sdl_window));
    Status s = impl->start(gl_context);
    if (!s) return s;
    // The constructor is private, so std::make_unique cannot reach it.
    out.reset(new ImGuiInterface(std::move(impl)));
    return Status::ok();
}

Status open_imgui_interface(World& world, void* sdl_window, void* gl_context, std::unique_ptr<WindowInterface>& out) {
    std::unique_ptr<ImGuiInterface> ui;
    Status s = ImGuiInterface::open(world, sdl_window, gl_context, ui);
    // Ownership moves to the base pointer on success; on failure the caller's out keeps what it
    // held.
    if (s) out = std::move(ui);
    return s;
}

ImGuiInterface::ImGuiInterface(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header just
// declares it.
ImGuiInterface::~ImGuiInterface() = default;

bool ImGuiInterface::handle_event(const void* native_event) {
    // A null event is answered as not taken.
    return native_event && m_impl->handle(*static_cast<const SDL_Event*>(native_event));
}

void ImGuiInterface::draw() { m_impl->draw(); }

double ImGuiInterface::mean_draw_ms() const { return m_impl->mean_draw_ms(); }

PointerRouter& ImGuiInterface::pointers() { return m_impl->pointers(); }

}  // namespace engine
