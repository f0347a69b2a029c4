// MilitarySoundEffects: an ambient camp sound that starts the first time the truck enters the
// script's volume and then keeps going.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

class MilitarySoundEffects : public engine::Component {
    CONVOY_COMPONENT(MilitarySoundEffects)

public:
    engine::Ref<engine::AudioSource> audiosoce;

    void on_trigger_enter(engine::Component& other) override;
};
