// BindingCalls: checks an EventBinding against the registered types (so a scene with a bad
// binding fails to load) and runs it through the operation's reflected call. Leans on the
// engine/core type registry, operations and log.
#pragma once

#include <optional>

#include "engine/core/status.h"

namespace engine {

class Component;
class World;
struct EventBinding;

class BindingCalls {
public:
    // Target set, component type registered and present on target, operation known, and the
    // arguments the binding sets fit what the operation takes; dynamic only for float operations.
    static Status check(const EventBinding& binding, const World& world);

    // Calls the operation on the first component of the type on target. dynamic_value replaces
    // floatArgument for a dynamic binding. A target or component gone since does nothing but log.
    static void invoke(const EventBinding& binding, World& world, std::optional<double> dynamic_value);

private:
    static Component* find_component(const EventBinding& binding, const World& world, Status& problem);
    static Status check_by_type(const EventBinding& binding, const World& world);
};

}  // namespace engine
