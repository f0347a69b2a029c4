#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {
namespace {

// Sums of steps such as 0.02 drift by a few ulps; within this of an end the gauge is at the end,
// so "full" and "empty" checks see exactly 1 and 0.
constexpr double kSnap = 1e-9;

}  // namespace

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    t.field("fillAmount", &Image::m_fill_amount).on_change(&Image::clamp_fill);
    t.field("fillMethod", &Image::fillMethod);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("preserveAspect", &Image::preserveAspect);
}

void Image::set_fill(double amount) {
    if (std::isnan(amount)) return;  // keep the last good value rather than poison every later sum
    if (amount <= kSnap) {
        m_fill_amount = 0.0;
    } else if (amount >= 1.0 - kSnap) {
        m_fill_amount = 1.0;
    } else {
        m_fill_amount = amount;
    }
}

}  // namespace engine
