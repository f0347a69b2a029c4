/*
 * Computes screen rectangles on demand from the stored layout fields. pixel_rect() finds the root
 * canvas, takes one scale from canvas_scale(), and applies place_in_parent() level by level from
 * the root down to the element. No result is kept between calls.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The outermost Canvas at or above the element: nested canvases lay out like any other element.
const GameObject* root_canvas_object(const GameObject& element) {
    const GameObject* root = nullptr;
    for (const GameObject* o = &element; o; o = o->parent()) {
        // No early exit: each Canvas higher up replaces the last, leaving the outermost.
        if (o->get_component<Canvas>()) root = o;
    }
    return root;
}

}  // namespace

double canvas_scale(const Canvas& canvas, Vec2 screen) {
    const Vec2 ref = canvas.referenceResolution;
    // A degenerate size gives no meaningful ratio; draw at reference size rather than at NaN.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0;
    const double match = std::clamp(static_cast<double>(canvas.matchWidthOrHeight), 0.0, 1.0);
    const double log_width = std::log2(screen.x / ref.x);
    const double log_height = std::log2(screen.y / ref.y);
    // For a 1600x600 screen and an 800x600 reference the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(lerp(log_width, log_height, match));
}

PixelRect place_in_parent(const RectTransform& element, const PixelRect& parent, double scale) {
    const double min_x = parent.x + parent.width * element.anchorMin.x;
    const double min_y = parent.y + parent.height * element.anchorMin.y;
    const double max_x = parent.x + parent.width * element.anchorMax.x;
    const double max_y = parent.y + parent.height * element.anchorMax.y;
    // Only sizeDelta is scaled, as the anchor span is already in pixels: stretched over a 1000
    // pixel parent, a sizeDelta of -40 at scale 2 gives 920.
    const double width = (max_x - min_x) + element.sizeDelta.x * scale;
    const double height = (max_y - min_y) + element.sizeDelta.y * scale;
    const double pivot_x = lerp(min_x, max_x, element.pivot.x) + element.anchoredPosition.x * scale;
    const double pivot_y = lerp(min_y, max_y, element.pivot.y) + element.anchoredPosition.y * scale;
    // Steps back from the pivot to the bottom-left corner: a pivot at 400 with width 100 and pivot
    // fraction 0.5 puts the left edge at 350.
    return {pivot_x - width * element.pivot.x, pivot_y - height * element.pivot.y, width, height};
}

std::optional<PixelRect> pixel_rect(const GameObject& element, Vec2 screen) {
    const GameObject* root = root_canvas_object(element);
    if (!root) return std::nullopt;
    PixelRect rect{0, 0, screen.x, screen.y};
    // The root canvas fills the screen whatever its own RectTransform says.
    if (root == &element) return rect;
    if (!element.get_component<RectTransform>()) return std::nullopt;

    std::vector<const GameObject*> chain;
    for (const GameObject* o = &element; o != root; o = o->parent()) chain.push_back(o);
    const double scale = canvas_scale(*root->get_component<Canvas>(), screen);
    // Collected from the element upwards, so walked in reverse: each rectangle needs its parent's
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const auto* rt = (*it)->get_component<RectTransform>()) rect = place_in_parent(*rt, rect, scale);
    }
    return rect;
}

}  // namespace engine
