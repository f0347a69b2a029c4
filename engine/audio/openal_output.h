// Sound through the machine's audio device (OpenAL Soft), for the windowed front end. Headless
// worlds and tests keep the null backend that install_audio gives; this header names no sound
// library, so game and app code can include it.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/status.h"

namespace engine {

class World;

// Opens the default device and makes a backend holding every clip of the world's AudioSystem
// (install_audio first). An error when there is no AudioSystem, no device or no context; out is
// then left empty.
Status make_openal_backend(World& world, std::unique_ptr<AudioBackend>& out);

// Switches the world's sound to the device when one opens. Otherwise it logs one line
// ("sound: no audio device; playing on silently") and the world plays on with the null backend.
// True when sound is on.
bool start_openal_sound(World& world);

}  // namespace engine
