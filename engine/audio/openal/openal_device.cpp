/*
 * Opens the default sound device with one context, makes that context current, and takes both down
 * together.
 */
#include "engine/audio/openal/openal_device.h"

#include <string>

namespace engine {

Status OpenAlDevice::open(std::unique_ptr<OpenAlDevice>& out) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return Status::error("no audio device");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // Read the error before the cleanup calls below can replace it; context is null here when
        // creation itself failed.
        const ALCenum error = alcGetError(device);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return Status::error("the audio device gives no context (ALC error " + std::to_string(error) + ")");
    }
    out.reset(new OpenAlDevice(device, context));
    return Status::ok();
}

OpenAlDevice::~OpenAlDevice() {
    // A context must not be current when it is destroyed; another device's current context is left
    // alone.
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenAlDevice::make_current() {
    if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

}  // namespace engine
