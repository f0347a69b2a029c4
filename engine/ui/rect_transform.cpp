/*
 * Registers the five layout values by name with no change callbacks; pixel_rect() reads them
 * afresh on each call, so edits need no further step.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/type_builder.h"

namespace engine {

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
