/*
 * Two button operations switch one panel object active or inactive; while no object is assigned,
 * either call does nothing.
 */
#include "game/ads/hide_show_native.h"

#include "engine/core/type_builder.h"

void hideShowNative::reflect(engine::TypeBuilder<hideShowNative>& t) {
    t.field("nativeadObject", &hideShowNative::nativeadObject);
    t.op("show", &hideShowNative::show);
    t.op("Hide", &hideShowNative::Hide);
}

void hideShowNative::show() {
    if (nativeadObject) nativeadObject->set_active(true);
}

void hideShowNative::Hide() {
    if (nativeadObject) nativeadObject->set_active(false);
}
