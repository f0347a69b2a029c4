// OpenAlDevice: the default sound device and the one context the backend plays through, closed
// together when it goes. Leans on OpenAL Soft's ALC calls; private to the OpenAL backend.
#pragma once

#include <alc.h>

#include <memory>

#include "engine/core/status.h"

namespace engine {

class OpenAlDevice {
public:
    // An error when there is no device (alcOpenDevice gives NULL) or it gives no context.
    static Status open(std::unique_ptr<OpenAlDevice>& out);

    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;
    ~OpenAlDevice();

    // AL calls go to the current context; another world's device may have taken it.
    void make_current();

private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}

    ALCdevice* m_device;
    ALCcontext* m_context;
};

}  // namespace engine
