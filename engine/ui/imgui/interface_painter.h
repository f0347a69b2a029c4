// InterfacePainter: draws the shown canvases onto an ImGui draw list, element by element in
// drawing order at their layout rectangles: sprites as procedural plates (sprite_look), fills as
// bars and rings, text wrapped and aligned at its scaled size, sliders, raw images. A button a
// pointer holds looks pressed, a locked one greyed, and a button's hint (its first child) pulses
// while the button's Animator is enabled. Leans on ui_hit, ui_layout and Dear ImGui's draw list.
#pragma once

#include <imgui.h>

#include <string>

#include "engine/core/vec2.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class GameObject;
class PointerRouter;
class World;

class InterfacePainter {
public:
    explicit InterfacePainter(ImFont* font) : m_font(font) {}

    // screen: the drawable in pixels; to_ui: ImGui units per pixel (1 / framebuffer scale);
    // time: seconds for the hints' pulse.
    void paint(const World& world, const PointerRouter& pointers, ImDrawList& list, Vec2 screen, float to_ui,
               double time);

private:
    struct Look {
        bool pressed = false;
        bool greyed = false;
        float pulse = 1;  // scale of a pulsing hint
        float alpha = 1;
    };

    void paint_element(const World& world, const PointerRouter& pointers, const GameObject& element);
    Look look_of(const World& world, const PointerRouter& pointers, const GameObject& element) const;
    ImVec4 to_ui(const PixelRect& rect) const;
    void paint_image(const GameObject& element, const ImVec4& box, const Look& look);
    void paint_text(const GameObject& element, const ImVec4& box, const Look& look);
    void paint_slider(const GameObject& element, const ImVec4& box, const Look& look);
    void paint_raw_image(const GameObject& element, const ImVec4& box, const Look& look);
    void paint_icon(int icon, const std::string& letter, const ImVec4& box, ImU32 colour);
    void paint_ring(const ImVec4& box, float fill, int method, ImU32 colour, ImU32 track);
    void paint_wheel(const ImVec4& box, float turn_degrees, ImU32 colour);
    float text_scale() const;

    ImFont* m_font;
    ImDrawList* m_list = nullptr;
    Vec2 m_screen;
    float m_to_ui = 1;
    double m_canvas_scale = 1;
    double m_time = 0;
};

}  // namespace engine
