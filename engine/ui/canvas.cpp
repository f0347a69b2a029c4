/*
 * Registers the canvas's scene fields and holds the match value in range.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/type_builder.h"

namespace engine {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).on_change(&Canvas::clamp_match);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

// Runs as the field's change hook: 1.4 becomes 1, -0.2 becomes 0.
void Canvas::clamp_match() { matchWidthOrHeight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f); }

}  // namespace engine
