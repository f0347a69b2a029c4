/*
 * Finds what a point touches by walking the drawing order backwards. shown_canvases() sorts the
 * roots, collect_shown_elements() flattens each tree, and hit_interface() takes the first raycast
 * target whose rectangle holds the point, then climbs to the element that answers for it. Nothing
 * is cached, so each query sees the current tree.
 */
#include "engine/ui/ui_hit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

bool is_raycast_target(const GameObject& element) {
    if (const auto* image = element.get_component<Image>()) {
        // A disabled or non-target Image does not settle the matter; a RawImage on the same
        // element can still qualify.
        if (image->enabled() && image->raycastTarget) return true;
    }
    const auto* raw = element.get_component<RawImage>();
    return raw && raw->enabled();
}

// The nearest element at or above the target that answers pointers, up to the canvas root.
GameObject* answering_element(GameObject& target) {
    for (GameObject* o = &target; o; o = o->parent()) {
        // A picture inside a button has no handler of its own, so the climb ends at the button.
        if (takes_pointer(*o)) return o;
        if (o->get_component<Canvas>() && !o->parent()) break;
    }
    return nullptr;
}

}  // namespace

std::vector<GameObject*> shown_canvases(const World& world) {
    std::vector<GameObject*> roots;
    for (Canvas* canvas : world.find_objects_of_type<Canvas>()) {
        GameObject& o = canvas->game_object();
        if (!canvas->enabled() || !o.active_in_hierarchy()) continue;
        // Nested canvases draw as part of their outer one.
        if (o.parent() && o.parent()->get_component_in_parent<Canvas>()) continue;
        roots.push_back(&o);
    }
    // A stable sort keeps canvases of equal sortingOrder in the order the world returned them.
    std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
        return a->get_component<Canvas>()->sortingOrder < b->get_component<Canvas>()->sortingOrder;
    });
    return roots;
}

void collect_shown_elements(GameObject& root, std::vector<GameObject*>& out) {
    // An inactive element ends the descent, so its whole subtree is left out.
    if (!root.active_in_hierarchy()) return;
    out.push_back(&root);
    for (const auto& child : root.children()) collect_shown_elements(*child, out);
}

bool rect_contains(const PixelRect& r, Vec2 p) {
    // At x 10 and width 20, 10 is inside and 30 is not; a rectangle of zero width or height
    // contains nothing.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool takes_pointer(const GameObject& element) {
    for (const auto& c : element.components()) {
        // The enabled flag is not consulted, so a disabled handler still stops the climb instead
        // of passing the press to a parent.
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
    }
    return false;
}

bool is_locked(const GameObject& element) {
    if (const auto* button = element.get_component<Button>()) {
        if (!button->enabled() || !button->interactable) return true;
    }
    if (const auto* slider = element.get_component<Slider>()) {
        if (!slider->enabled() || !slider->interactable) return true;
    }
    return false;
}

UiHit hit_interface(const World& world, Vec2 screen, Vec2 point) {
    std::vector<GameObject*> canvases = shown_canvases(world);
    std::vector<GameObject*> elements;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        elements.clear();
        collect_shown_elements(**canvas, elements);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            GameObject& element = **it;
            if (!is_raycast_target(element)) continue;
            const std::optional<PixelRect> rect = pixel_rect(element, screen);
            if (!rect || !rect_contains(*rect, point)) continue;
            UiHit hit{&element, answering_element(element)};
            // Only the handler is cleared; the target stays set, which is how the router knows the
            // press was taken.
            if (hit.handler && is_locked(*hit.handler)) hit.handler = nullptr;
            return hit;
        }
    }
    return {};
}

}  // namespace engine
