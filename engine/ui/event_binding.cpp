/*
 * Registers the binding's fields under the names scenes use; a member added to the struct needs a
 * line here before reflection knows of it.
 */
#include "engine/ui/event_binding.h"

namespace engine {

void EventBinding::reflect(StructBuilder<EventBinding>& b) {
    b.field("target", &EventBinding::target);
    b.field("targetTag", &EventBinding::targetTag);
    b.field("component", &EventBinding::component);
    b.field("method", &EventBinding::method);
    b.field("intArgument", &EventBinding::intArgument);
    b.field("floatArgument", &EventBinding::floatArgument);
    b.field("stringArgument", &EventBinding::stringArgument);
    b.field("objectArgument", &EventBinding::objectArgument);
    b.field("dynamic", &EventBinding::dynamic);
}

}  // namespace engine
