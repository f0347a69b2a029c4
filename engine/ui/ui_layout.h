// Interface layout: where an element's RectTransform puts it on a screen of a given size, walking
// its parents up to the root Canvas, which covers the screen and scales from its reference
// resolution. Pure functions over the stored fields, for the renderer and for tests. Pixels count
// from the screen's bottom-left corner, y up.
#pragma once

#include <optional>

#include "engine/core/vec2.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct PixelRect {
    double x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

// The factor from reference units to pixels: width and height ratios blended in log space, so a
// screen twice as wide and half as tall scales by 1 at a match of 0.5.
double canvas_scale(const Canvas& canvas, Vec2 screen);

// The rectangle of an element inside its parent's rectangle, with reference units scaled by scale.
PixelRect place_in_parent(const RectTransform& element, const PixelRect& parent, double scale);

// The element's rectangle on the screen; empty when it has no RectTransform or no Canvas above it.
// Objects without a RectTransform between the two pass their parent's rectangle through.
std::optional<PixelRect> pixel_rect(const GameObject& element, Vec2 screen);

}  // namespace engine
