/*
 * Registers the image's fields and routes fill changes through held_fraction.
 */
#include "engine/ui/image.h"

#include "engine/core/fraction.h"
#include "engine/core/type_builder.h"

namespace engine {

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    // Reflection writes the private member directly, so the hook passes the new value back through
    // set_fill.
    t.field("fillAmount", &Image::m_fill_amount).on_change(&Image::clamp_fill);
    t.field("fillMethod", &Image::fillMethod);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("preserveAspect", &Image::preserveAspect);
}

void Image::set_fill(double amount) { m_fill_amount = held_fraction(m_fill_amount, amount); }

}  // namespace engine
