/*
 * Keeps the value in range whichever way it is written: reflected fields re-clamp through
 * on_change, code uses the setters, and the pointer comes in through slide_to(). Only set_value()
 * compares old with new and calls notify(), which is why the range and rounding setters end in it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/ui/binding_calls.h"

namespace engine {

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::m_min_value).on_change(&Slider::clamp_value);
    t.field("maxValue", &Slider::m_max_value).on_change(&Slider::clamp_value);
    t.field("value", &Slider::m_value).on_change(&Slider::clamp_value);
    t.field("wholeNumbers", &Slider::m_whole_numbers).on_change(&Slider::clamp_value);
    t.field("interactable", &Slider::interactable);
    t.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::clamped(double v) const {
    // A range written backwards still bounds the value rather than pinning it to one end.
    const double lo = std::min(m_min_value, m_max_value);
    const double hi = std::max(m_min_value, m_max_value);
    // NaN compares false with both bounds, so clamping would not remove it; the current value
    // stands in.
    if (std::isnan(v)) v = m_value;
    // Halves round away from zero, so 2.5 becomes 3; the range is applied afterwards.
    if (m_whole_numbers) v = std::round(v);
    return static_cast<float>(std::clamp(v, lo, hi));
}

void Slider::slide_to(const PointerEvent& event) {
    if (!interactable || event.rect.width <= 0) return;
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 on a
    // range of 0 to 10. Past either end the fraction stays at 0 or 1.
    const double t = std::clamp((event.position.x - event.rect.x) / event.rect.width, 0.0, 1.0);
    set_value(m_min_value + (m_max_value - m_min_value) * t);
}

void Slider::set_value(double v) {
    const float next = clamped(v);
    // Compared after clamping and narrowing to float, so a drag held beyond the end does not fire
    // again.
    if (next == m_value) return;
    m_value = next;
    notify();
}

void Slider::set_min_value(double v) {
    m_min_value = static_cast<float>(v);
    set_value(m_value);
}

void Slider::set_max_value(double v) {
    m_max_value = static_cast<float>(v);
    set_value(m_value);
}

void Slider::set_whole_numbers(bool on) {
    m_whole_numbers = on;
    set_value(m_value);
}

void Slider::add_listener(std::function<void(double)> listener) {
    if (listener) m_listeners.push_back(std::move(listener));
}

void Slider::notify() {
    // Copies, so a call that rewires the slider still finishes this change as wired.
    const std::vector<EventBinding> bindings = onValueChanged;
    const std::vector<std::function<void(double)>> listeners = m_listeners;
    // Taken once, so every call receives the same number even if an earlier one sets the slider
    // again.
    const double v = m_value;
    for (const EventBinding& b : bindings) BindingCalls::invoke(b, world(), v);
    for (const auto& listener : listeners) listener(v);
}

Status Slider::check_fields() const {
    for (std::size_t i = 0; i < onValueChanged.size(); ++i) {
        Status s = BindingCalls::check(onValueChanged[i], world());
        if (!s) return Status::error("onValueChanged[" + std::to_string(i) + "]: " + s.message());
    }
    return Status::ok();
}

}  // namespace engine
