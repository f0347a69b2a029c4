// RectTransform: the layout rectangle of an interface element relative to its parent's rectangle
// (anchors, pivot, offset, size), stored for the windowed renderer; ui_layout.h turns it into
// pixels. Leans on engine/core reflection; it does no per-frame work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec2.h"

namespace engine {

class RectTransform : public Component {
    CONVOY_COMPONENT(RectTransform)

public:
    // Fractions of the parent's rectangle; equal anchors pin a point, different ones stretch.
    Vec2 anchorMin{0.5, 0.5};
    Vec2 anchorMax{0.5, 0.5};
    // The point of this rectangle (fractions of its size) that sits at the anchor reference point.
    Vec2 pivot{0.5, 0.5};
    // Offset of the pivot from the anchor reference point, in reference-resolution units.
    Vec2 anchoredPosition{0, 0};
    // Size beyond the anchors' span, in reference-resolution units (the whole size when anchors meet).
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
