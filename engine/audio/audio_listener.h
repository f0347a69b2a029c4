// AudioListener: marks the object sounds are heard from (the windowed backend puts it on the
// camera). The global listener volume lives on AudioSystem, as there is one listener per world.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener final : public Component {
    CONVOY_COMPONENT(AudioListener)
};

}  // namespace engine
