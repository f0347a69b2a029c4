// EventBinding: one call a scene wires to a button or slider: an operation of a component on a
// target object, with the argument to pass. A record in the reflection, so scenes write it as a
// JSON object and copies of objects keep their bindings pointing into the copy. BindingCalls
// checks and runs it.
#pragma once

#include <string>

#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

struct EventBinding {
    static constexpr const char* type_name = "EventBinding";
    static void reflect(StructBuilder<EventBinding>& b);

    Ref<GameObject> target;
    // When set, the call goes to the active object carrying this tag at the moment of the call
    // instead of target: a button for "the truck being driven", which changes during a level.
    std::string targetTag;
    // The registered type name of a component on target, and one of its registered operations.
    std::string component;
    std::string method;
    // Only the argument of the operation's kind is passed.
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<GameObject> objectArgument;
    // A slider passes its own new value instead of floatArgument.
    bool dynamic = false;
};

}  // namespace engine
