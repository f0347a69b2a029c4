// NullAudioBackend: the headless backend. Sources keep their state on the engine side; nothing is heard.
#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    void play(const AudioSource&) override {}
    void stop(const AudioSource&) override {}
    void clip_ended(const AudioSource&) override {}
    void pause(const AudioSource&) override {}
    void unpause(const AudioSource&) override {}
    void play_one_shot(const AudioSource&, const AudioClip&, double) override {}
    void source_changed(const AudioSource&) override {}
    void source_removed(const AudioSource&) override {}
    void listener_volume_changed(double) override {}
    void frame_end(World&, double) override {}
};

}  // namespace engine
