/*
 * Turns a binding's names into a component and a reflected operation, either to judge the binding
 * or to run it. The check of an untagged binding and the call share find_component, and the call
 * repeats the search because the object or component may have gone since the check. The check
 * hands its first problem back as a Status, while the call logs it and returns. A tagged binding
 * is judged from the registered type alone, as its target is looked up at the call.
 */
#include "engine/ui/binding_calls.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/ui/event_binding.h"

namespace engine {
namespace {

std::string call_name(const EventBinding& b) { return b.component + "." + b.method; }

struct SetArgument {
    ArgKind kind;
    const char* field;
};

// The arguments a binding gives a value other than the default: a scene that fills in one the
// operation does not take has wired the wrong operation or the wrong field.
std::vector<SetArgument> set_arguments(const EventBinding& b) {
    std::vector<SetArgument> out;
    // A value equal to its default counts as not set, so an explicit 0 or empty string passes
    // whatever the operation takes.
    if (b.intArgument != 0) out.push_back({ArgKind::Int, "intArgument"});
    if (b.floatArgument != 0) out.push_back({ArgKind::Float, "floatArgument"});
    if (!b.stringArgument.empty()) out.push_back({ArgKind::String, "stringArgument"});
    if (b.objectArgument) out.push_back({ArgKind::Object, "objectArgument"});
    return out;
}

std::string takes(ArgKind kind) {
    if (kind == ArgKind::None) return "takes no argument";
    return "takes " + std::string(kind == ArgKind::Int ? "an " : "a ") + std::string(arg_kind_name(kind));
}

Status check_arguments(const EventBinding& b, const Operation& op) {
    // Tested before the arguments, so a dynamic binding to an integer operation gets this message
    // even when intArgument fits.
    if (b.dynamic && op.arg != ArgKind::Float) {
        return Status::error(call_name(b) + " " + takes(op.arg) + ", so it cannot take a dynamic value");
    }
    // With intArgument 3 and stringArgument "x" on an integer operation, the first entry matches
    // and the second is refused by name. An operation without an argument refuses whatever is set,
    // since no entry has the kind None.
    for (const SetArgument& a : set_arguments(b)) {
        if (a.kind != op.arg) return Status::error(call_name(b) + " " + takes(op.arg) + ", but " + a.field + " is set");
    }
    return Status::ok();
}

// Copies the four arguments across whatever the kind; the object goes as a plain pointer that owns
// nothing.
OpArg argument_for(const EventBinding& b, ArgKind kind, std::optional<double> dynamic_value) {
    OpArg a;
    a.kind = kind;
    a.i = b.intArgument;
    // A dynamic binding called without a value falls back to floatArgument.
    a.f = b.dynamic && dynamic_value ? *dynamic_value : static_cast<double>(b.floatArgument);
    a.s = b.stringArgument;
    a.object = b.objectArgument.get();
    return a;
}

}  // namespace

// Returns null with the reason in problem, or the component with problem left alone. A tag takes
// precedence over target.
Component* BindingCalls::find_component(const EventBinding& binding, const World& world, Status& problem) {
    const TypeInfo* type = world.types().find(binding.component);
    if (!type) {
        problem = Status::error("no component type \"" + binding.component + "\"");
        return nullptr;
    }
    GameObject* target = binding.targetTag.empty() ? binding.target.get() : world.find_with_tag(binding.targetTag);
    if (!target) {
        problem = Status::error(call_name(binding) + (binding.targetTag.empty() ? ": no target"
                                                                                : ": nothing tagged \"" + binding.targetTag + "\" is active"));
        return nullptr;
    }
    // The first match in the object's component order wins; a second component of the type is not
    // reached.
    for (const auto& c : target->components()) {
        if (type->is_instance(*c)) return c.get();
    }
    problem = Status::error("\"" + target->path() + "\" has no " + binding.component);
    return nullptr;
}

Status BindingCalls::check(const EventBinding& binding, const World& world) {
    if (!binding.targetTag.empty()) return check_by_type(binding, world);
    Status problem = Status::ok();
    Component* component = find_component(binding, world, problem);
    if (!component) return problem;
    // Looked up on the found component's own type, as invoke does, not on the type the binding
    // names.
    const Operation* op = component->type_info().operation(binding.method);
    if (!op) return Status::error(binding.component + " has no operation \"" + binding.method + "\"");
    return check_arguments(binding, *op);
}

// A tagged target is found only when the call is made; what can be checked at load is that the
// component type has the operation and the arguments fit it.
Status BindingCalls::check_by_type(const EventBinding& binding, const World& world) {
    // find_component would follow the tag and ignore target, so a binding with both is refused
    // here.
    if (binding.target) return Status::error(call_name(binding) + ": give target or targetTag, not both");
    const TypeInfo* type = world.types().find(binding.component);
    if (!type) return Status::error("no component type \"" + binding.component + "\"");
    const Operation* op = type->operation(binding.method);
    if (!op) return Status::error(binding.component + " has no operation \"" + binding.method + "\"");
    return check_arguments(binding, *op);
}

void BindingCalls::invoke(const EventBinding& binding, World& world, std::optional<double> dynamic_value) {
    Status problem = Status::ok();
    Component* component = find_component(binding, world, problem);
    if (!component) {
        world.log().write("binding " + call_name(binding) + " skipped: " + problem.message());
        return;
    }
    const Operation* op = component->type_info().operation(binding.method);
    if (!op) {
        world.log().write("binding " + call_name(binding) + " skipped: no such operation");
        return;
    }
    // The argument's kind comes from the operation just found; the binding itself stores none.
    op->call(*component, argument_for(binding, op->arg, dynamic_value));
}

}  // namespace engine
