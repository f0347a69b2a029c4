/*
 * Builds the OpenAL backend from the world's AudioSystem and hands it over. The AudioSystem must
 * be installed first, because its clip library is what the backend turns into buffers. Any failure
 * comes back as a Status, which start_openal_sound logs before leaving the present backend in
 * place.
 */
#include "engine/audio/openal_output.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/openal/openal_audio_backend.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/world.h"

namespace engine {

Status make_openal_backend(World& world, std::unique_ptr<AudioBackend>& out) {
    const AudioSystem* audio = world.system<AudioSystem>();
    if (!audio) return Status::error("no AudioSystem is installed (install_audio)");
    std::unique_ptr<OpenAlDevice> device;
    Status s = OpenAlDevice::open(device);
    if (!s) return s;
    auto backend = std::make_unique<OpenAlAudioBackend>(std::move(device), audio->library(), world.log());
    // Rounded to whole milliseconds: 0.0126 s is logged as 13 ms.
    const long ms = std::lround(backend->synthesis_seconds() * 1000);
    world.log().write("sound: " + std::to_string(audio->library().clips().size()) + " clips made in " +
                      std::to_string(ms) + " ms");
    out = std::move(backend);
    return Status::ok();
}

bool start_openal_sound(World& world) {
    std::unique_ptr<AudioBackend> backend;
    Status s = make_openal_backend(world, backend);
    AudioSystem* audio = world.system<AudioSystem>();
    // A missing AudioSystem has already made s an error, so there is a message to log.
    if (!s || !audio) {
        world.log().write("sound: " + s.message() + "; playing on silently");
        return false;
    }
    audio->set_backend(std::move(backend));
    return true;
}

}  // namespace engine
