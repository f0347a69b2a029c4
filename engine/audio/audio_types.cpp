#include "engine/audio/audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void register_audio_types(TypeRegistry& types) {
    types.add<AudioSource>();
    types.add<AudioListener>();
}

Status install_audio(World& world, std::unique_ptr<AudioBackend> backend) {
    // Sources keep clip pointers into the first library, so a second one would never be used.
    if (world.system<AudioSystem>()) return Status::error("audio is already installed in this world");
    ClipLibrary library;
    Status s = ClipLibrary::load(world.assets_dir() / "audio" / "clips.json", library);
    if (!s) return s;
    register_audio_types(world.types());
    world.add_system(std::make_unique<AudioSystem>(std::move(library), std::move(backend)));
    return Status::ok();
}

}  // namespace engine
