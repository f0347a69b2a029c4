// ad_handler: subscribes a component's operation to an ad SDK event. The SDK may deliver an event
// after the component has gone (a full-screen ad outlives the scene that asked for it); the call
// then does nothing.
#pragma once

#include "engine/core/ref.h"

template <class C, class... A>
auto ad_handler(C* self, void (C::*fn)(A...)) {
    return [ref = engine::Ref<C>(self), fn](const auto&... args) {
        if (C* c = ref.get()) (c->*fn)(args...);
    };
}
