// Slider: a value within a range that the player drags (volume, sensitivity). A change made as
// the player would fires the scene's bindings, then listeners added in code; writes from a scene
// or the runner's field setter only clamp. Leans on EventBinding/BindingCalls and engine/core
// reflection.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_binding.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Slider : public Component, public PointerHandler {
    CONVOY_COMPONENT(Slider)

public:
    bool interactable = true;
    std::vector<EventBinding> onValueChanged;

    double value() const { return m_value; }
    // Clamps (and rounds for whole numbers); when the value changes, fires the bindings and listeners.
    void set_value(double v);
    // The same without firing: for code that mirrors a setting into the slider.
    void set_value_without_notify(double v) { m_value = clamped(v); }

    double min_value() const { return m_min_value; }
    double max_value() const { return m_max_value; }
    bool whole_numbers() const { return m_whole_numbers; }
    // Changing the range or rounding re-clamps the value, firing when that moves it.
    void set_min_value(double v);
    void set_max_value(double v);
    void set_whole_numbers(bool on);

    void add_listener(std::function<void(double)> listener);
    void remove_all_listeners() { m_listeners.clear(); }

    Status check_fields() const override;

    // A press or drag sets the value from where the pointer is along the slider, as a player would.
    void pointer_down(const PointerEvent& event) override { slide_to(event); }
    void pointer_drag(const PointerEvent& event) override { slide_to(event); }

private:
    float clamped(double v) const;
    void clamp_value() { m_value = clamped(m_value); }
    void notify();
    void slide_to(const PointerEvent& event);

    float m_min_value = 0;
    float m_max_value = 1;
    float m_value = 0;
    bool m_whole_numbers = false;
    std::vector<std::function<void(double)>> m_listeners;
};

}  // namespace engine
