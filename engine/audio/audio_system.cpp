/*
 * Keeps the registered sources and passes their state on to a backend that is never null, since a
 * missing one is replaced on construction and on a swap. At the end of a frame the sources move
 * their positions first, then the backend gets its turn to follow them. Listener volume and
 * interruption reach it as one combined figure.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/null/null_audio_backend.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(ClipLibrary library, std::unique_ptr<AudioBackend> backend)
    : m_library(std::move(library)), m_backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    m_backend->listener_volume_changed(heard_volume());
    for (AudioSource* source : m_sources) {
        // A source paused in mid-clip needs play() too: the pause() that follows can only freeze a
        // clip the new backend has been given.
        const bool clip_on = source->m_playing || source->m_paused_clip;
        if (clip_on) m_backend->play(*source);
        if (source->m_paused) m_backend->pause(*source);
    }
}

void AudioSystem::set_interrupted(bool interrupted) {
    if (interrupted == m_interrupted) return;
    m_interrupted = interrupted;
    m_backend->listener_volume_changed(heard_volume());
}

void AudioSystem::set_listener_volume(double volume) {
    m_listener_volume = std::clamp(volume, 0.0, 1.0);
    m_backend->listener_volume_changed(heard_volume());
}

void AudioSystem::add_source(AudioSource& source) {
    // A source listed twice would advance twice in one frame.
    if (std::find(m_sources.begin(), m_sources.end(), &source) != m_sources.end()) return;
    m_sources.push_back(&source);
}

void AudioSystem::remove_source(AudioSource& source) {
    auto it = std::find(m_sources.begin(), m_sources.end(), &source);
    if (it == m_sources.end()) return;
    m_sources.erase(it);
    m_backend->source_removed(source);
}

void AudioSystem::frame_end(World& world, double unscaled_dt) {
    // Advancing never registers or removes a source, so the list holds still.
    for (AudioSource* source : m_sources) source->advance(unscaled_dt);
    m_backend->frame_end(world, unscaled_dt);
}

double effective_volume(const AudioSource& source) {
    if (source.mute) return 0;
    const AudioSystem* audio = source.world().system<AudioSystem>();
    // This reads listener_volume(), not heard_volume(), so an interruption does not change the
    // result.
    const double listener = audio ? audio->listener_volume() : 1.0;
    return std::clamp(static_cast<double>(source.volume), 0.0, 1.0) * listener;
}

}  // namespace engine
