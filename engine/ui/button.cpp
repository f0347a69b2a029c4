/*
 * Wires taps to scene bindings and code listeners: pointer_up turns a release inside the button
 * into click, which runs both lists. check_fields puts the bindings through BindingCalls.
 */
#include "engine/ui/button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/binding_calls.h"

namespace engine {

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
}

bool Button::click() {
    // Tested at the release, so a button disabled while held down does not fire.
    if (!game_object().active_in_hierarchy() || !enabled() || !interactable) return false;
    // Copies, so a call that rewires or clears the button mid-tap still finishes this tap as wired.
    const std::vector<EventBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = m_listeners;
    for (const EventBinding& b : bindings) BindingCalls::invoke(b, world(), std::nullopt);
    for (const auto& listener : listeners) listener();
    return true;
}

void Button::pointer_up(const PointerEvent&, bool inside) {
    if (inside) click();
}

void Button::add_listener(std::function<void()> listener) {
    // An empty std::function throws when called, so it is dropped here rather than at a tap.
    if (listener) m_listeners.push_back(std::move(listener));
}

Status Button::check_fields() const {
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        // Names the entry by its index: a fault in the second binding starts with "onClick[1]: ".
        const std::string where = "onClick[" + std::to_string(i) + "]: ";
        if (onClick[i].dynamic) return Status::error(where + "a button has no value to pass (dynamic is set)");
        Status s = BindingCalls::check(onClick[i], world());
        if (!s) return Status::error(where + s.message());
    }
    return Status::ok();
}

}  // namespace engine
