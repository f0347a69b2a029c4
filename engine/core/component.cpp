/*
 * Carries out a component's requests through its object and world, so the component must be
 * attached first. Timers and routines are kept by the world with this component as their owner.
 * The enabled flag can change through set_enabled or the reflected field, and both refresh the
 * lifecycle only in a live scene.
 */
#include "engine/core/component.h"

#include "engine/core/field_types.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return m_object->transform(); }

World& Component::world() const { return m_object->world(); }

const std::string& Component::class_name() const { return m_type->name(); }

void Component::set_enabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (m_object->scene().is_live()) world().refresh_lifecycle(*this);
}

Field Component::enabled_field() {
    Field f;
    f.name = "enabled";
    f.type = bool_field_type();
    f.access = [](void* owner) -> void* { return &static_cast<Component*>(owner)->m_enabled; };
    // The field is written through the raw address from access, bypassing set_enabled, so the
    // refresh happens here. An unattached component has no scene to ask.
    f.changed = [](void* owner) {
        auto* c = static_cast<Component*>(owner);
        if (c->m_object && c->m_object->scene().is_live()) c->world().refresh_lifecycle(*c);
    };
    return f;
}

bool Component::invoke(std::string_view operation, double delay) { return world().invoke(*this, operation, delay, 0); }

bool Component::invoke_repeating(std::string_view operation, double delay, double rate) {
    // A zero or negative rate becomes 0, the same call that invoke makes.
    return world().invoke(*this, operation, delay, rate > 0 ? rate : 0);
}

void Component::cancel_invoke(std::string_view operation) { world().timers().cancel(*this, operation); }

void Component::cancel_invoke() { world().timers().cancel_all(*this); }

bool Component::is_invoking(std::string_view operation) const { return world().timers().pending(*this, operation); }

void Component::start_routine(Routine routine) { world().routines().start(*this, std::move(routine)); }

void Component::stop_routines() { world().routines().stop_owned_by(*this); }

}  // namespace engine
