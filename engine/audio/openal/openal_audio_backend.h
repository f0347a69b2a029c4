// OpenAlAudioBackend: makes the engine's sources audible through OpenAL Soft. Every clip becomes
// one buffer at start-up (ClipSynth); a playing AudioSource gets an AL source of its own, and
// one-shots share a small pool. The engine side stays in charge of playback: each frame the AL
// sources take their objects' places and settings, and a source that drifts from the engine's
// position in the clip (or outlives its end) is put back where the engine says.
// Private to the OpenAL backend target; the rest of the game reaches it through openal_output.h.
#pragma once

#include <al.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/openal/openal_device.h"

namespace engine {

class Log;

class OpenAlAudioBackend final : public AudioBackend {
public:
    // A clip whose recipe cannot be read is logged once and stays silent.
    OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device, const ClipLibrary& library, Log& log);
    ~OpenAlAudioBackend() override;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void clip_ended(const AudioSource& source) override;
    void pause(const AudioSource& source) override;
    void unpause(const AudioSource& source) override;
    void play_one_shot(const AudioSource& source, const AudioClip& clip, double volume_scale) override;
    void source_changed(const AudioSource& source) override;
    void source_removed(const AudioSource& source) override;
    void listener_volume_changed(double volume) override;
    void frame_end(World& world, double unscaled_dt) override;

    // Wall-clock seconds the start-up synthesis of every clip took.
    double synthesis_seconds() const { return m_synthesis_seconds; }

private:
    struct Voice {
        ALuint source = 0;
        const AudioClip* clip = nullptr;  // what the AL source was given, to notice a clip written directly
        bool reversed = false;  // playing the backwards buffer, for a negative pitch
    };
    struct OneShotVoice {
        ALuint source = 0;
        const AudioSource* owner = nullptr;
        double volume_scale = 1;
        std::uint64_t started = 0;  // to take the oldest when every voice is busy
    };

    void make_buffers(const ClipLibrary& library);
    ALuint upload(const std::vector<std::int16_t>& samples, int rate);
    ALuint buffer_for(const AudioClip& clip, bool reversed);
    Voice* find_voice(const AudioSource& source);
    Voice* voice_for(const AudioSource& source);
    void start(Voice& voice, const AudioSource& source);
    void keep_in_step(Voice& voice, const AudioSource& source);
    void apply(ALuint al, const AudioSource& source, double volume_scale, bool loop);
    OneShotVoice& free_one_shot();
    void each_one_shot_of(const AudioSource& owner, const std::function<void(OneShotVoice&)>& fn);
    void place_listener(World& world);

    std::unique_ptr<OpenAlDevice> m_device;
    Log& m_log;
    std::unordered_map<const AudioClip*, ALuint> m_buffers;
    std::unordered_map<const AudioClip*, ALuint> m_reversed_buffers;
    std::unordered_map<const AudioSource*, Voice> m_voices;
    std::vector<OneShotVoice> m_one_shots;
    std::uint64_t m_one_shots_started = 0;
    double m_synthesis_seconds = 0;
    bool m_out_of_sources_logged = false;
};

}  // namespace engine
