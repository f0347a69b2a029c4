#include "engine/audio/audio_listener.h"

#include "engine/core/type_builder.h"

namespace engine {

// No fields of its own: position and orientation come from its object.
void AudioListener::reflect(TypeBuilder<AudioListener>&) {}

}  // namespace engine
