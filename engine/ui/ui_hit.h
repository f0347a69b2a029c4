// Interface hit testing and drawing order: which canvases show, the order their elements draw
// in (canvas sorting order, then scene order, so later siblings sit on top) and which element a
// point hits. A hit is the topmost raycast target (an enabled Image with raycastTarget, or a
// RawImage); the element that answers is the nearest at or above it with a PointerHandler.
// A locked control (a non-interactable Button or Slider, a disabled handler) still takes the
// hit, so a tap never falls through a panel or a greyed button onto what lies beneath.
// Leans on ui_layout and engine/core's object tree; pure functions for the backend and tests.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class GameObject;
class World;

struct UiHit {
    // The raycast target under the point; nullptr: the point is not over the interface.
    GameObject* target = nullptr;
    // The element that takes the pointer; nullptr when none does or it is locked.
    GameObject* handler = nullptr;
};

// The outermost active canvases, lowest sorting order first (scene order among equals).
std::vector<GameObject*> shown_canvases(const World& world);

// Active elements under root (root first), depth first in scene order: the drawing order.
void collect_shown_elements(GameObject& root, std::vector<GameObject*>& out);

// point: layout pixels (bottom-left origin, y up) on a screen of the given size.
UiHit hit_interface(const World& world, Vec2 screen, Vec2 point);

// Half-open: a point on the shared edge of two neighbours hits only one of them.
bool rect_contains(const PixelRect& rect, Vec2 point);

// Whether a component on the element answers pointers and is open to the player.
bool takes_pointer(const GameObject& element);
bool is_locked(const GameObject& element);

}  // namespace engine
