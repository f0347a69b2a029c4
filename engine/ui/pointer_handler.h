// PointerHandler: what an interface component does with a finger or the mouse held on its
// element: a button taps on release, a pedal is held while pressed, a wheel follows the drag.
// The PointerRouter calls it; components mix it in beside Component. Positions are layout pixels
// (bottom-left origin, y up), with the element's rectangle for the same screen.
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/ui/ui_layout.h"

namespace engine {

struct PointerEvent {
    std::int64_t pointer = 0;
    Vec2 position;
    PixelRect rect;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointer_down(const PointerEvent& /*event*/) {}
    virtual void pointer_drag(const PointerEvent& /*event*/) {}
    // inside: the pointer went up over the element it went down on (a tap, not a slide away).
    virtual void pointer_up(const PointerEvent& /*event*/, bool /*inside*/) {}
    // Degrees the element is drawn turned clockwise (a steering wheel); 0 for most.
    virtual double drawn_turn() const { return 0; }
};

}  // namespace engine
