// Button: a tap target. A tap runs the scene's bindings in order, then listeners added in code.
// Leans on EventBinding/BindingCalls and engine/core reflection; the bindings are checked when a
// scene loads, so a bad one stops the load rather than failing at the first tap.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_binding.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Button : public Component, public PointerHandler {
    CONVOY_COMPONENT(Button)

public:
    bool interactable = true;
    std::vector<EventBinding> onClick;

    // A tap as a player makes it: only on an active object, enabled and interactable.
    // Returns whether the tap was taken.
    bool click();

    // Listeners added in code; not part of the scene and not copied with the object.
    void add_listener(std::function<void()> listener);
    void remove_all_listeners() { m_listeners.clear(); }

    Status check_fields() const override;

    // A tap is a release over the button it went down on.
    void pointer_up(const PointerEvent& event, bool inside) override;

private:
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace engine
