/*
 * Turns key and pad presses into focus moves, slider steps and button clicks on the menu canvas at
 * the end of a frame. The canvas tree is walked afresh for the controls that can be used, the
 * focused one is taken from InterfaceFocus, directions move it or its slider, and the result is
 * stored back before confirm and back are handled. Nothing happens unless the canvas carries a
 * MainMenuScript.
 */
#include "app/menu_navigation.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "app/screen_buttons.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/interface_focus.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"
#include "game/menu/main_menu_script.h"

namespace app {
namespace {

using engine::GameObject;

// Directions are judged on the layout's own screen.
constexpr engine::Vec2 kLayoutScreen{1280, 720};
// A target off to the side counts this much more than one straight ahead.
constexpr double kAcrossWeight = 2;
// A share of the slider's own range: one from 0 to 5 moves by 0.5 a press.
constexpr double kSliderStep = 0.1;

struct Direction {
    std::string_view key;
    std::string_view pad;
    double x, y;
};
constexpr std::array<Direction, 4> kDirections = {{
    {"Up", "Pad DpadUp", 0, 1}, {"Down", "Pad DpadDown", 0, -1}, {"Left", "Pad DpadLeft", -1, 0}, {"Right", "Pad DpadRight", 1, 0},
}};
// The order is a priority: a BackBtn anywhere among the targets wins over a CloseBtn listed before
// it.
constexpr std::array<std::string_view, 3> kBackButtons = {"BackBtn", "CloseBtn", "NoBtn"};

// On an object with both components the Button alone decides.
bool clickable(const GameObject& o) {
    if (!o.active_in_hierarchy()) return false;
    if (const auto* b = o.get_component<engine::Button>()) return b->enabled() && b->interactable;
    if (const auto* s = o.get_component<engine::Slider>()) return s->enabled() && s->interactable;
    return false;
}

// An inactive object cuts off its whole subtree. A parent goes in before its children, so the
// front of the list is the first control in scene order.
void collect(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.active_self()) return;
    if (clickable(o)) out.push_back(&o);
    for (const auto& child : o.children()) collect(*child, out);
}

std::optional<engine::Vec2> centre(const GameObject& o) {
    const std::optional<engine::PixelRect> r = engine::pixel_rect(o, kLayoutScreen);
    if (!r) return std::nullopt;
    return engine::Vec2{r->x + r->width / 2, r->y + r->height / 2};
}

// The lowest score wins, and a tie keeps the earlier target. Going right, a control 100 straight
// ahead scores 100, while one 60 ahead and 40 aside scores 60 + 2 * 40 = 140 and loses.
GameObject* nearest(const std::vector<GameObject*>& targets, const GameObject& from, const Direction& d) {
    const std::optional<engine::Vec2> here = centre(from);
    if (!here) return nullptr;
    GameObject* best = nullptr;
    double best_score = std::numeric_limits<double>::infinity();
    for (GameObject* t : targets) {
        const std::optional<engine::Vec2> there = t == &from ? std::nullopt : centre(*t);
        if (!there) continue;
        const engine::Vec2 step = *there - *here;
        const double along = step.x * d.x + step.y * d.y;
        // Controls behind or level with this one are left out; their small or negative scores
        // would otherwise win.
        if (along < 1) continue;
        const double score = along + kAcrossWeight * std::abs(step.x * d.y - step.y * d.x);
        if (score < best_score) {
            best_score = score;
            best = t;
        }
    }
    return best;
}

bool pressed(const engine::Input& input, std::string_view key, std::string_view pad) {
    return (!key.empty() && input.key_down(key)) || (!pad.empty() && input.button_down(pad));
}

void tap(GameObject& o) {
    if (auto* b = o.get_component<engine::Button>()) b->click();
}

// The shown panel's way back: its back, close or "no" button, or the main menu's exit.
void go_back(const std::vector<GameObject*>& targets) {
    for (std::string_view name : kBackButtons) {
        for (GameObject* t : targets) {
            if (t->name() == name) return tap(*t);
        }
    }
    for (GameObject* t : targets) {
        if (t->name() == "ExitBtn") return tap(*t);
    }
}

}  // namespace

std::vector<GameObject*> MenuNavigation::targets(const engine::World& world) {
    std::vector<GameObject*> out;
    if (GameObject* canvas = interface_canvas(world)) collect(*canvas, out);
    return out;
}

void MenuNavigation::frame_end(engine::World& world, double) {
    GameObject* canvas = interface_canvas(world);
    auto* focus = world.system<engine::InterfaceFocus>();
    if (!canvas || !focus || !canvas->get_component<MainMenuScript>()) return;
    const engine::Input& input = world.input();
    const std::vector<GameObject*> all = targets(world);
    GameObject* current = focus->focused();
    // A control hidden or disabled since the last frame loses the focus.
    if (current && !clickable(*current)) current = nullptr;
    // Once the keys are in use a panel change moves the frame to the new panel's first control.
    if (!current && m_used && !all.empty()) current = all.front();

    // Directions pressed in the same frame apply in turn, each from where the one before left the
    // focus.
    for (const Direction& d : kDirections) {
        if (!pressed(input, d.key, d.pad)) continue;
        m_used = true;
        // With nothing focused the first press only shows where the focus starts; it does not move
        // on from there.
        if (!current) {
            current = all.empty() ? nullptr : all.front();
            continue;
        }
        // Left and Right are used up by a focused slider, so only Up and Down can leave it.
        if (auto* slider = current->get_component<engine::Slider>(); slider && d.x != 0) {
            slider->set_value(slider->value() + d.x * kSliderStep * (slider->max_value() - slider->min_value()));
            continue;
        }
        if (GameObject* next = nearest(all, *current, d)) current = next;
    }
    // Stored before the taps, so a focus change made by a click is not overwritten here. A null
    // clears the focus.
    focus->set_focused(current);
    if (pressed(input, "Return", "Pad A") || pressed(input, "Keypad Enter", "")) {
        m_used = true;
        if (current) tap(*current);
    }
    if (pressed(input, "", "Pad B")) {
        m_used = true;
        go_back(all);
    }
}

}  // namespace app
