// Setting up sound in a world: the component classes for scenes and the AudioSystem with the
// clip library of the world's assets folder.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/status.h"

namespace engine {

class TypeRegistry;
class World;

// AudioSource and AudioListener.
void register_audio_types(TypeRegistry& types);

// Registers the audio types, loads world.assets_dir()/"audio/clips.json" and adds the AudioSystem
// with backend (the null backend when none is given). On an error nothing is added.
Status install_audio(World& world, std::unique_ptr<AudioBackend> backend = nullptr);

}  // namespace engine
