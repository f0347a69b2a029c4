/*
 * Paints the world's shown canvases into an ImGui draw list. For each element it finds the layout
 * rectangle, turns it into ImGui units, works out the look (pressed, greyed or pulsing) and then
 * paints the components the element has. paint sets the list, screen, scale and time that the
 * other methods read, so they work during a paint call alone. Sprites are not loaded from files:
 * sprite_look turns a sprite name into a shape, tint and icon, which are drawn as plain geometry.
 */
#include "engine/ui/imgui/interface_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_focus.h"
#include "engine/ui/imgui/plate_mesh.h"
#include "engine/ui/imgui/sprite_look.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Boxes are held as an ImVec4: x and y are the top left corner, z and w the bottom right, with y
// growing downwards.
ImVec2 min_of(const ImVec4& b) { return {b.x, b.y}; }
ImVec2 max_of(const ImVec4& b) { return {b.z, b.w}; }
float width(const ImVec4& b) { return b.z - b.x; }
float height(const ImVec4& b) { return b.w - b.y; }
ImVec2 centre(const ImVec4& b) { return {(b.x + b.z) / 2, (b.y + b.w) / 2}; }

// Scales about the centre, so a factor above 1 grows the box. A side from 0 to 100 at 0.94 runs
// from 3 to 97.
ImVec4 shrunk(const ImVec4& b, float factor) {
    const ImVec2 c = centre(b);
    const float hw = width(b) * factor / 2, hh = height(b) * factor / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// A square of the box's smaller side, centred, for icons.
ImVec4 icon_square(const ImVec4& b, float share) {
    // A 200x100 box at a share of 0.56 gives a square of 56.
    const float side = std::min(width(b), height(b)) * share;
    const ImVec2 c = centre(b);
    return {c.x - side / 2, c.y - side / 2, c.x + side / 2, c.y + side / 2};
}

struct Rgba {
    float r, g, b, a;
};

// Pulls the colour three quarters of the way to a grey between 0.35 and 0.65 that follows its
// brightness, and cuts alpha to 55 percent. Pure red has brightness 0.3 and grey 0.44, so it
// becomes 0.58, 0.33, 0.33: dulled, with a trace of its hue.
Rgba greyed(Rgba c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const auto mix = [l](float v) { return v * 0.25f + (0.35f + l * 0.3f) * 0.75f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.55f};
}

// Tints are multiplied together without a bound on the way here, so the channels are brought back
// to 0..1 before ImGui gets them.
ImVec4 clamped(Rgba c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

ImU32 packed(Rgba c) { return ImGui::ColorConvertFloat4ToU32(clamped(c)); }

// Keeps climbing after the first canvas, so with nested canvases the outermost is returned. Null
// when neither the element nor an ancestor has one.
const GameObject* canvas_root(const GameObject& element) {
    const GameObject* root = nullptr;
    for (const GameObject* o = &element; o; o = o->parent()) {
        if (o->get_component<Canvas>()) root = o;
    }
    return root;
}

// A button's hint: its first child, pulsing while the button's Animator is enabled.
bool is_pulsing_hint(const World& world, const GameObject& element) {
    const GameObject* button = element.parent();
    if (!button || !button->get_component<Button>() || button->child(0) != &element) return false;
    // Found by its registered name, so this code needs no Animator class; where the type is not
    // registered, no hint pulses.
    const TypeInfo* animator = world.types().find("Animator");
    if (!animator) return false;
    const Component* a = button->get_component(*animator);
    return a && a->enabled();
}

// Splits at single spaces, so "a  b" gives "a", an empty word and "b", and joining them with
// spaces restores the gap. The views point into line, whose text must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = line.find(' ', at);
        words.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return words;
}

}  // namespace

void InterfacePainter::paint(const World& world, const PointerRouter& pointers, ImDrawList& list, Vec2 screen,
                             float to_ui, double time) {
    m_list = &list;
    m_screen = screen;
    m_to_ui = to_ui;
    m_time = time;
    std::vector<GameObject*> elements;
    for (GameObject* canvas : shown_canvases(world)) {
        // Kept for text_scale while this canvas's elements are painted; the next canvas replaces
        // it.
        m_canvas_scale = canvas_scale(*canvas->get_component<Canvas>(), screen);
        // The vector is reused between canvases; without this the elements of the previous canvas
        // would be painted again.
        elements.clear();
        collect_shown_elements(*canvas, elements);
        // Later elements draw over earlier ones, so the collected order is the stacking order.
        for (const GameObject* element : elements) paint_element(world, pointers, *element);
    }
    // The list is borrowed from the caller for this call.
    m_list = nullptr;
}

ImVec4 InterfacePainter::to_ui(const PixelRect& r) const {
    // Layout pixels count up from the bottom; ImGui's units count down from the top.
    const float top = static_cast<float>(m_screen.y - (r.y + r.height));
    // On a 720 pixel high screen, a rectangle at y 20 and 100 high has its top at 600. With a
    // factor of 0.5 the box runs from 300 to 350.
    return {static_cast<float>(r.x) * m_to_ui, top * m_to_ui, static_cast<float>(r.x + r.width) * m_to_ui,
            (top + static_cast<float>(r.height)) * m_to_ui};
}

// Takes canvas units to screen pixels and then to ImGui units: a font size of 40 at canvas scale
// 1.5 and factor 0.5 is drawn at 30.
float InterfacePainter::text_scale() const { return static_cast<float>(m_canvas_scale) * m_to_ui; }

InterfacePainter::Look InterfacePainter::look_of(const World& world, const PointerRouter& pointers,
                                                 const GameObject& element) const {
    Look look;
    if (is_pulsing_hint(world, element)) {
        // One and a half beats a second. The size swings between 0.88 and 1.12 and alpha between
        // 0.6 and 1; returning here keeps the hint from shrinking or greying with its button.
        const float wave = std::sin(static_cast<float>(m_time) * 2 * kPi * 1.5f);
        look.pulse = 1.0f + 0.12f * wave;
        look.alpha = 0.8f + 0.2f * wave;
        return look;
    }
    const GameObject* root = canvas_root(element);
    // The nearest element that takes the pointer, the element itself included, sets the look, so a
    // label or icon shrinks and greys with the button it sits on. The canvas root is not asked.
    for (const GameObject* o = &element; o && o != root; o = o->parent()) {
        if (takes_pointer(*o)) {
            look.pressed = pointers.held(*o);
            look.greyed = is_locked(*o);
            break;
        }
    }
    return look;
}

void InterfacePainter::paint_element(const World& world, const PointerRouter& pointers, const GameObject& element) {
    const std::optional<PixelRect> rect = pixel_rect(element, m_screen);
    // An element without a rectangle or with no area draws nothing, not even its focus frame.
    if (!rect || rect->width <= 0 || rect->height <= 0) return;
    const Look look = look_of(world, pointers, element);
    ImVec4 box = to_ui(*rect);
    // Done before the components are painted, so image, slider and text shrink together.
    if (look.pressed) box = shrunk(box, 0.94f);
    if (look.pulse != 1) box = shrunk(box, look.pulse);
    // Nothing of an element wholly off the screen would be seen (its focus frame grows 4 pixels).
    const float margin = 6 * m_to_ui;
    const float right = static_cast<float>(m_screen.x) * m_to_ui, bottom = static_cast<float>(m_screen.y) * m_to_ui;
    if (box.z < -margin || box.w < -margin || box.x > right + margin || box.y > bottom + margin) return;
    // The order is the layering within one element: the slider's fill goes over its background
    // image, and text goes over both.
    if (const auto* image = element.get_component<Image>(); image && image->enabled()) paint_image(element, box, look);
    if (const auto* raw = element.get_component<RawImage>(); raw && raw->enabled()) paint_raw_image(element, box, look);
    if (const auto* slider = element.get_component<Slider>(); slider && slider->enabled()) paint_slider(element, box, look);
    if (const auto* text = element.get_component<Text>(); text && text->enabled()) paint_text(element, box, look);
    // Keyboard and game-pad navigation: a bright frame round the element picked out.
    const auto* focus = world.system<InterfaceFocus>();
    // Drawn with the element itself, so elements painted later can cover the frame.
    if (focus && focus->focused() == &element) {
        const float grow = 4 * m_to_ui;
        m_list->AddRect({box.x - grow, box.y - grow}, {box.z + grow, box.w + grow}, packed({1, 0.85f, 0.2f, 1}),
                        0.12f * std::min(width(box), height(box)), 0, 4 * m_to_ui);
    }
}

// Flat, bar, ring, wheel and arrow shapes return from the switch. Round and plate shapes break out
// of it, because they go on to carry an icon.
void InterfacePainter::paint_image(const GameObject& element, const ImVec4& box, const Look& look) {
    const Image& image = *element.get_component<Image>();
    const SpriteLook sprite = sprite_look(image.sprite);
    // The scene's tint multiplies the sprite's own colour, so a white image shows the sprite as
    // sprite_look gives it.
    Rgba c{static_cast<float>(image.color.r) * sprite.r, static_cast<float>(image.color.g) * sprite.g,
           static_cast<float>(image.color.b) * sprite.b, static_cast<float>(image.color.a) * look.alpha};
    // Tested before greying, on the image's own alpha, so an image that cannot be seen costs no
    // geometry.
    if (c.a <= 0.002f) return;
    if (look.greyed) c = greyed(c);
    if (look.pressed) c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
    const ImU32 colour = packed(c);
    // Icons are white whatever the tint. They fade with the image, except when greyed, where they
    // stay at half strength.
    const ImU32 ink = packed({1, 1, 1, look.greyed ? 0.5f : 0.95f * c.a});
    const float fill = static_cast<float>(image.fill());
    const float side = std::min(width(box), height(box));

    switch (sprite.shape) {
        case SpriteShape::Flat: {
            // A panel covering the screen, to within one unit, keeps square corners; rounded ones
            // would let the scene show through.
            const bool whole_screen = width(box) >= m_screen.x * m_to_ui - 1 && height(box) >= m_screen.y * m_to_ui - 1;
            m_list->AddRectFilled(min_of(box), max_of(box), colour, whole_screen ? 0 : 0.08f * side);
            return;
        }
        case SpriteShape::Bar: {
            const float rounding = 0.3f * side;
            m_list->AddRectFilled(min_of(box), max_of(box), packed({0.08f, 0.09f, 0.1f, 0.7f * c.a}), rounding);
            if (image.sprite == "slider_bg") return;  // the Slider draws its own fill
            ImVec4 part = box;
            if (image.fillMethod == FillMethod::Vertical) {
                // Fills from the bottom up: a box from 100 to 200 at 0.25 starts its fill at 175.
                part.y = box.w - height(box) * fill;
            } else {
                // The radial methods also come here, so a bar set to one of them fills from the
                // left.
                part.z = box.x + width(box) * fill;
            }
            if (fill > 0) m_list->AddRectFilled(min_of(part), max_of(part), colour, rounding);
            m_list->AddRect(min_of(box), max_of(box), packed({1, 1, 1, 0.5f * c.a}), rounding, 0, 2);
            return;
        }
        case SpriteShape::Ring:
            paint_ring(box, fill, static_cast<int>(image.fillMethod), colour, packed({0.1f, 0.1f, 0.1f, 0.55f * c.a}));
            return;
        case SpriteShape::Wheel: {
            double turn = 0;
            // The turn comes from whichever components handle the pointer. PointerHandler is a
            // separate base from Component, hence the dynamic_cast; without a handler the wheel
            // stands straight.
            for (const auto& comp : element.components()) {
                if (const auto* h = dynamic_cast<const PointerHandler*>(comp.get())) turn += h->drawn_turn();
            }
            paint_wheel(box, static_cast<float>(turn), colour);
            return;
        }
        case SpriteShape::HintArrow: {
            // Points down at the button it sits on.
            const ImVec4 sq = icon_square(box, 0.9f);
            const float w = width(sq), h = height(sq);
            m_list->AddRectFilled({sq.x + w * 0.35f, sq.y}, {sq.x + w * 0.65f, sq.y + h * 0.5f}, colour);
            m_list->AddTriangleFilled({sq.x, sq.y + h * 0.45f}, {sq.z, sq.y + h * 0.45f}, {sq.x + w / 2, sq.w}, colour);
            return;
        }
        case SpriteShape::Round:
            m_list->AddCircleFilled(centre(box), side / 2, colour, 48);
            m_list->AddCircle(centre(box), side / 2 - 1, packed({1, 1, 1, 0.35f * c.a}), 48, 2);
            break;
        case SpriteShape::Plate: {
            const float rounding = 0.18f * side;
            // A radial fill leaves the plate whole; the clip below cuts along a straight edge.
            const bool partial = fill < 1 && (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical);
            if (partial) {
                ImVec4 clip = box;
                if (image.fillMethod == FillMethod::Vertical) clip.y = box.w - height(box) * fill;
                else clip.z = box.x + width(box) * fill;
                // The plate is drawn at full size and cut, so its corners and rim keep their shape
                // as the fill changes. Passing true keeps the cut within the clip already in
                // force, and the pop below must match this push.
                m_list->PushClipRect(min_of(clip), max_of(clip), true);
            }
            // A lighter top half and a dark rim give the plate some depth.
            add_plate(*m_list, box, rounding, std::max(1.5f, side * 0.03f), 0.45f,
                      {clamped(c), {1, 1, 1, 0.10f * c.a}, {0, 0, 0, 0.45f * c.a}});
            if (partial) m_list->PopClipRect();
            break;
        }
    }
    // Painted after the clip is popped, so a part-filled plate still shows its whole icon.
    paint_icon(static_cast<int>(sprite.icon), sprite.letter, box, ink);
}

// Draws in the ink colour inside a centred square of 56 percent of the box's smaller side. The
// padlock and the letters measure from the whole box instead.
void InterfacePainter::paint_icon(int icon_code, const std::string& letter, const ImVec4& box, ImU32 ink) {
    const auto icon = static_cast<SpriteIcon>(icon_code);
    const ImVec4 sq = icon_square(box, 0.56f);
    const float w = width(sq), h = height(sq);
    const ImVec2 c = centre(sq);
    const float line = std::max(2.0f, w * 0.1f);
    // Maps fractions of the square to points, with 0, 0 at the top left. In a 200 wide, 100 high
    // box starting at x 0 the square runs from 72 to 128, so 0.5 across is 100.
    const auto at = [&](float fx, float fy) { return ImVec2{sq.x + w * fx, sq.y + h * fy}; };
    switch (icon) {
        case SpriteIcon::None:
            return;
        case SpriteIcon::Left:
            m_list->AddTriangleFilled(at(0.1f, 0.5f), at(0.85f, 0.1f), at(0.85f, 0.9f), ink);
            return;
        case SpriteIcon::Right:
            m_list->AddTriangleFilled(at(0.9f, 0.5f), at(0.15f, 0.9f), at(0.15f, 0.1f), ink);
            return;
        case SpriteIcon::Pause:
            m_list->AddRectFilled(at(0.2f, 0.1f), at(0.4f, 0.9f), ink);
            m_list->AddRectFilled(at(0.6f, 0.1f), at(0.8f, 0.9f), ink);
            return;
        case SpriteIcon::Horn:
            m_list->AddRectFilled(at(0.1f, 0.35f), at(0.35f, 0.65f), ink);
            m_list->AddQuadFilled(at(0.35f, 0.35f), at(0.85f, 0.1f), at(0.85f, 0.9f), at(0.35f, 0.65f), ink);
            return;
        case SpriteIcon::Hazard:
            m_list->AddTriangle(at(0.5f, 0.05f), at(0.95f, 0.9f), at(0.05f, 0.9f), ink, line);
            m_list->AddTriangle(at(0.5f, 0.35f), at(0.72f, 0.75f), at(0.28f, 0.75f), ink, line * 0.7f);
            return;
        case SpriteIcon::IndicatorLeft:
            m_list->AddTriangleFilled(at(0.05f, 0.5f), at(0.5f, 0.1f), at(0.5f, 0.9f), ink);
            m_list->AddRectFilled(at(0.45f, 0.35f), at(0.95f, 0.65f), ink);
            return;
        case SpriteIcon::IndicatorRight:
            m_list->AddTriangleFilled(at(0.95f, 0.5f), at(0.5f, 0.9f), at(0.5f, 0.1f), ink);
            m_list->AddRectFilled(at(0.05f, 0.35f), at(0.55f, 0.65f), ink);
            return;
        case SpriteIcon::Camera:
            m_list->AddRectFilled(at(0.05f, 0.25f), at(0.95f, 0.85f), ink, w * 0.1f);
            m_list->AddRectFilled(at(0.3f, 0.12f), at(0.6f, 0.3f), ink);
            // The lens has a fixed dark colour, since in ink it would vanish into the body.
            m_list->AddCircleFilled({c.x, sq.y + h * 0.55f}, w * 0.2f, IM_COL32(40, 50, 70, 255), 24);
            return;
        case SpriteIcon::ModeWheel:
            paint_wheel(sq, 0, ink);
            return;
        case SpriteIcon::ModeTilt: {
            // A phone on its side, turned a little.
            const float a = 0.35f, hw = w * 0.45f, hh = h * 0.25f;
            // Rotates an offset from the centre by 0.35 radians, about 20 degrees, clockwise on
            // screen because y grows downwards.
            const auto turned = [&](float x, float y) {
                return ImVec2{c.x + x * std::cos(a) - y * std::sin(a), c.y + x * std::sin(a) + y * std::cos(a)};
            };
            m_list->AddQuadFilled(turned(-hw, -hh), turned(hw, -hh), turned(hw, hh), turned(-hw, hh), ink);
            return;
        }
        case SpriteIcon::ModeButtons:
            m_list->AddTriangleFilled(at(0.0f, 0.5f), at(0.42f, 0.2f), at(0.42f, 0.8f), ink);
            m_list->AddTriangleFilled(at(1.0f, 0.5f), at(0.58f, 0.8f), at(0.58f, 0.2f), ink);
            return;
        case SpriteIcon::Power:
            // Leaves a gap of 0.6 radians on both sides of the top, where the upright stroke goes
            // in.
            m_list->PathArcTo(c, w * 0.42f, -kPi / 2 + 0.6f, 3 * kPi / 2 - 0.6f, 32);
            m_list->PathStroke(ink, 0, line);
            m_list->AddLine(at(0.5f, 0.0f), at(0.5f, 0.5f), ink, line);
            return;
        case SpriteIcon::Padlock: {
            // Small and high on the plate, so the button's own label stays readable under it.
            const float side = std::min(width(box), height(box)) * 0.22f;
            const ImVec2 mid{centre(box).x, box.y + height(box) * 0.24f};
            const ImVec2 body_min{mid.x - side * 0.6f, mid.y - side * 0.1f};
            const ImVec2 body_max{mid.x + side * 0.6f, mid.y + side * 0.75f};
            // With y downwards, the sweep from pi to 2 pi passes over the top. Centred on the
            // body's upper edge, it makes the shackle.
            m_list->PathArcTo({mid.x, body_min.y}, side * 0.38f, kPi, 2 * kPi, 16);
            m_list->PathStroke(ink, 0, std::max(2.0f, side * 0.16f));
            m_list->AddRectFilled(body_min, body_max, ink, side * 0.12f);
            return;
        }
        case SpriteIcon::Letter: {
            if (!m_font || letter.empty()) return;
            // One character takes 60 percent of the smaller side, a longer label 30 percent.
            float size = std::min(width(box), height(box)) * (letter.size() == 1 ? 0.6f : 0.3f);
            ImVec2 extent = m_font->CalcTextSizeA(size, FLT_MAX, 0, letter.c_str());
            if (extent.x > width(box) * 0.85f) {
                // Shrinks in proportion: in a box 100 wide, a label 170 wide at size 30 drops to
                // 15. It is measured again because the centring below uses the extent.
                size *= width(box) * 0.85f / extent.x;
                extent = m_font->CalcTextSizeA(size, FLT_MAX, 0, letter.c_str());
            }
            const ImVec2 mid = centre(box);
            m_list->AddText(m_font, size, {mid.x - extent.x / 2, mid.y - extent.y / 2}, ink, letter.c_str());
            return;
        }
    }
}

void InterfacePainter::paint_ring(const ImVec4& box, float fill, int method, ImU32 colour, ImU32 track) {
    const ImVec2 c = centre(box);
    const float thickness = std::min(width(box), height(box)) * 0.16f;
    // The stroke is centred on its path, so half its thickness is taken off to keep it in the box:
    // a side of 100 gives thickness 16 and radius 42, with the outer edge at 50.
    const float radius = std::min(width(box), height(box)) / 2 - thickness / 2;
    // The sweep each radial method covers when full, clockwise from the top.
    const auto fill_method = static_cast<FillMethod>(method);
    // The horizontal and vertical methods have no arc of their own and sweep the full circle.
    const float span = fill_method == FillMethod::Radial90 ? kPi / 2 : fill_method == FillMethod::Radial180 ? kPi : 2 * kPi;
    // Angles start at the right and run clockwise on screen, so minus a quarter turn is the top.
    const float start = -kPi / 2;
    m_list->PathArcTo(c, radius, start, start + span, 64);
    m_list->PathStroke(track, 0, thickness);
    // An empty ring still shows its track.
    if (fill <= 0) return;
    // The segment count follows the arc's length: half full takes 32, and a sliver of 0.05 gets
    // the minimum of 8 instead of 3.
    m_list->PathArcTo(c, radius, start, start + span * fill, std::max(8, static_cast<int>(64 * fill)));
    m_list->PathStroke(colour, 0, thickness);
}

// A positive turn is clockwise on screen. Also draws the steering icon, with a turn of 0.
void InterfacePainter::paint_wheel(const ImVec4& box, float turn_degrees, ImU32 colour) {
    const ImVec2 c = centre(box);
    const float r = std::min(width(box), height(box)) / 2;
    const float rim = r * 0.14f;
    // Drawn half a rim inside r, so the outer edge of the stroke meets the box.
    m_list->AddCircle(c, r - rim / 2, colour, 64, rim);
    m_list->AddCircleFilled(c, r * 0.2f, colour, 32);
    const float turn = turn_degrees * kPi / 180;
    // Three spokes: left, right and down, turned with the wheel; a marker at the top shows centre.
    for (float a : {0.0f, kPi, kPi / 2}) {
        const float at = a + turn;
        m_list->AddLine(c, {c.x + std::cos(at) * (r - rim), c.y + std::sin(at) * (r - rim)}, colour, rim * 0.8f);
    }
    const float top = -kPi / 2 + turn;
    // The marker keeps its own colour so it stands out from the rim. At a turn of 90 degrees the
    // angle is 0 and it sits at the right.
    m_list->AddCircleFilled({c.x + std::cos(top) * (r - rim / 2), c.y + std::sin(top) * (r - rim / 2)}, rim * 0.45f,
                            IM_COL32(240, 200, 40, 255), 16);
}

void InterfacePainter::paint_slider(const GameObject& element, const ImVec4& box, const Look& look) {
    const Slider& slider = *element.get_component<Slider>();
    const double span = slider.max_value() - slider.min_value();
    // From 0 to 10, a value of 2.5 gives 0.25. Equal limits would divide by zero, so they count as
    // empty.
    const float t = span != 0 ? static_cast<float>(std::clamp((slider.value() - slider.min_value()) / span, 0.0, 1.0)) : 0;
    const float rounding = 0.3f * std::min(width(box), height(box));
    // Greying applies to a slider the player could otherwise move; one that is not interactable
    // keeps its full colour, as a gauge does.
    const Rgba fill_colour = look.greyed && slider.interactable ? greyed({0.3f, 0.75f, 0.95f, 1}) : Rgba{0.3f, 0.75f, 0.95f, 1};
    if (t > 0) m_list->AddRectFilled(min_of(box), {box.x + width(box) * t, box.w}, packed(fill_colour), rounding);
    // No knob is drawn on a slider that cannot be dragged.
    if (!slider.interactable) return;
    // The radius is 0.7 of the height, so the knob is 1.4 times as tall as the bar and stands out
    // at both edges.
    m_list->AddCircleFilled({box.x + width(box) * t, (box.y + box.w) / 2}, height(box) * 0.7f, packed({1, 1, 1, 1}), 24);
}

void InterfacePainter::paint_raw_image(const GameObject& element, const ImVec4& box, const Look& look) {
    const RawImage& raw = *element.get_component<RawImage>();
    Rgba c{static_cast<float>(raw.color.r), static_cast<float>(raw.color.g), static_cast<float>(raw.color.b),
           static_cast<float>(raw.color.a)};
    if (look.greyed) c = greyed(c);
    if (c.a <= 0.002f) return;
    // No picture files: a tinted card with the texture's name on it.
    m_list->AddRectFilled(min_of(box), max_of(box), packed({c.r * 0.5f, c.g * 0.5f, c.b * 0.55f, c.a}));
    m_list->AddRect(min_of(box), max_of(box), packed({c.r, c.g, c.b, c.a}), 0, 0, 2);
    if (!m_font || raw.texture.empty()) return;
    // A fifth of the card's height, held to 24 canvas units so the name stays small on a large
    // card.
    const float size = std::min(height(box) * 0.2f, 24.0f * text_scale());
    m_list->AddText(m_font, size, {box.x + 6, box.y + 6}, packed({1, 1, 1, c.a}), raw.texture.c_str());
}

void InterfacePainter::paint_text(const GameObject& element, const ImVec4& box, const Look& look) {
    const Text& text = *element.get_component<Text>();
    if (!m_font || text.text.empty()) return;
    Rgba c{static_cast<float>(text.color.r), static_cast<float>(text.color.g), static_cast<float>(text.color.b),
           static_cast<float>(text.color.a) * look.alpha};
    if (look.greyed) c = greyed(c);
    if (c.a <= 0.002f) return;
    // A font size of zero or less is drawn as 1, which keeps the size above zero for the measuring
    // and layout below.
    const float size = static_cast<float>(std::max(1, text.fontSize)) * text_scale();
    // At least one font size wide, however narrow the box.
    const float limit = std::max(width(box), size);

    // Word wrap to the box's width; each line aligned on its own, the block aligned as a whole.
    std::vector<std::string> lines;
    std::string_view all = text.text;
    // The test includes the end itself, so text ending in a newline gives an empty last line: for
    // "a" and a newline, the second pass starts at 2, the size, and adds it. The min turns a
    // failed search into the end of the text.
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        std::string line;
        for (std::string_view word : words_of(all.substr(at, end - at))) {
            const std::string wider = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word is not broken: one wider than the limit gets a line to itself and runs past
            // the box. The test for an empty line keeps it from pushing a blank line first.
            if (!line.empty() && m_font->CalcTextSizeA(size, FLT_MAX, 0, wider.c_str()).x > limit) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = wider;
            }
        }
        lines.push_back(line);
        at = end + 1;
    }
    const float line_height = size * 1.15f;
    const float block = line_height * static_cast<float>(lines.size());
    const int align = static_cast<int>(text.alignment);
    // The alignments count left to right, then top to bottom, in a grid of three by three: 5 gives
    // column 2 and row 1, right and middle. The order of the enum must stay that way.
    const int column = align % 3, row = align / 3;
    // A block taller than its box runs over the bottom when aligned to the top, over the top when
    // aligned to the bottom, and over both equally in the middle.
    float y = row == 0 ? box.y : row == 1 ? (box.y + box.w - block) / 2 : box.w - block;
    const ImU32 colour = packed(c);
    for (const std::string& line : lines) {
        const float w = m_font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
        const float x = column == 0 ? box.x : column == 1 ? (box.x + box.z - w) / 2 : box.z - w;
        // Splits the extra line spacing above and below the letters: size 20 has a line height of
        // 23, so the text starts 1.5 lower.
        m_list->AddText(m_font, size, {x, y + (line_height - size) / 2}, colour, line.c_str());
        y += line_height;
    }
}

}  // namespace engine
