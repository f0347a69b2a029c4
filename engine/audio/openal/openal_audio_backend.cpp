/*
 * Plays the engine's sources through OpenAL. Clips are synthesised into AL buffers up front; a
 * source gets its own AL voice on its first play, while one-shots share a fixed pool. Events from
 * the engine act on these at once, and frame_end() then copies the fields again and corrects
 * voices that strayed from the engine's position, which is the one that counts. The public calls
 * make the device's context current before they touch AL.
 */
#include "engine/audio/openal/openal_audio_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Enough for a horn, a click and a few bangs at once; the oldest gives way beyond that.
constexpr std::size_t kOneShotVoices = 16;
// A frame or two of wobble is left alone; more than this and the AL source is moved.
constexpr double kDriftSeconds = 0.1;

// The engine's frame has +Z forward and +X right; OpenAL's has -Z forward.
void to_al(const Vec3& v, ALfloat out[3]) {
    out[0] = static_cast<ALfloat>(v.x);
    out[1] = static_cast<ALfloat>(v.y);
    out[2] = static_cast<ALfloat>(-v.z);
}

ALint state_of(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A paused voice counts as busy, or a one-shot frozen with its source would be taken for finished
// and reused.
bool busy(ALuint source) {
    const ALint state = state_of(source);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Where in its buffer the AL source should be, given the engine's seconds into the clip.
double buffer_offset(double time, double length, bool reversed) {
    // At 0.5 seconds into a 2 second clip this gives 0.5 forwards and 1.5 backwards. A backwards
    // start would land on the very end, 2, so the clamp keeps the offset just inside the buffer.
    // The inner max keeps the upper bound from going below 0 for a tiny length.
    const double at = reversed ? length - time : time;
    return std::clamp(at, 0.0, std::max(0.0, length - 1e-4));
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device, const ClipLibrary& library, Log& log)
    : m_device(std::move(device)), m_log(log) {
    m_device->make_current();
    // Full level up to minDistance, then falling with distance until maxDistance, beyond which it
    // drops no further. With minDistance 1 and AL's default rolloff, a source 4 units away plays
    // at a quarter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    make_buffers(library);
    m_one_shots.resize(kOneShotVoices);
    for (OneShotVoice& v : m_one_shots) alGenSources(1, &v.source);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    m_device->make_current();
    // Voices go before buffers, because AL refuses to delete a buffer that is still attached to a
    // source.
    for (auto& [source, voice] : m_voices) alDeleteSources(1, &voice.source);
    for (OneShotVoice& v : m_one_shots) alDeleteSources(1, &v.source);
    for (auto* buffers : {&m_buffers, &m_reversed_buffers}) {
        for (auto& [clip, buffer] : *buffers) alDeleteBuffers(1, &buffer);
    }
}

void OpenAlAudioBackend::make_buffers(const ClipLibrary& library) {
    const auto begin = std::chrono::steady_clock::now();
    for (const auto& clip : library.clips()) {
        ClipSynth::Pcm pcm;
        Status s = ClipSynth::synthesise(*clip, pcm);
        // One bad recipe does not stop the rest. The clip gets no entry in m_buffers, which
        // buffer_for() later reports as 0.
        if (!s) {
            m_log.write("sound: " + s.message() + "; it stays silent");
            continue;
        }
        if (ALuint buffer = upload(pcm.samples, pcm.rate)) m_buffers[clip.get()] = buffer;
    }
    m_synthesis_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

ALuint OpenAlAudioBackend::upload(const std::vector<std::int16_t>& samples, int rate) {
    // Clears any error left by earlier calls, so the check below speaks only for this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(std::int16_t));
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), bytes, rate);
    if (alGetError() == AL_NO_ERROR) return buffer;
    alDeleteBuffers(1, &buffer);
    m_log.write("sound: a clip could not be handed to the audio device; it stays silent");
    return 0;
}

// The backwards copy is made the first time a negative pitch asks for it; few clips ever need one.
ALuint OpenAlAudioBackend::buffer_for(const AudioClip& clip, bool reversed) {
    auto& buffers = reversed ? m_reversed_buffers : m_buffers;
    if (auto it = buffers.find(&clip); it != buffers.end()) return it->second;
    // Without a forward buffer the clip already failed to load, so no backwards copy is tried. A
    // result of 0 means the clip stays silent.
    if (!reversed || !m_buffers.contains(&clip)) return 0;
    ClipSynth::Pcm pcm;
    if (!ClipSynth::synthesise(clip, pcm)) return 0;
    std::reverse(pcm.samples.begin(), pcm.samples.end());
    const ALuint buffer = upload(pcm.samples, pcm.rate);
    if (buffer) buffers[&clip] = buffer;
    return buffer;
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::find_voice(const AudioSource& source) {
    auto it = m_voices.find(&source);
    return it == m_voices.end() ? nullptr : &it->second;
}

// Gives the source's voice, creating it on first use, unlike find_voice(), which only looks.
// Returns nullptr when the device has none left, which is logged once and not for each sound.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::voice_for(const AudioSource& source) {
    if (Voice* v = find_voice(source)) return v;
    alGetError();
    Voice voice;
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        if (!m_out_of_sources_logged) m_log.write("sound: the audio device has no more voices; some sounds stay silent");
        m_out_of_sources_logged = true;
        return nullptr;
    }
    return &m_voices.emplace(&source, voice).first->second;
}

// From the engine's position in the clip: 0 for a fresh play, further on after a backend switch.
void OpenAlAudioBackend::start(Voice& voice, const AudioSource& source) {
    // AL does not let the buffer of a playing or paused source be changed, so the voice is stopped
    // first.
    alSourceStop(voice.source);
    // Direction and clip are noted even when there is no buffer, since keep_in_step() compares
    // them with the source to detect a change.
    voice.reversed = source.pitch < 0;
    voice.clip = source.clip.get();
    const ALuint buffer = source.clip ? buffer_for(*source.clip.get(), voice.reversed) : 0;
    // A buffer of 0 detaches the old clip, so the voice cannot go on with the wrong sound.
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    apply(voice.source, source, 1, source.loop);
    const double offset = buffer_offset(source.time(), source.clip.length(), voice.reversed);
    alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(voice.source);
}

// Brings a voice back in line with the engine: stops one whose source no longer plays, restarts
// one whose clip or direction changed, and moves one that drifted.
void OpenAlAudioBackend::keep_in_step(Voice& voice, const AudioSource& source) {
    const ALint state = state_of(voice.source);
    if (!source.is_playing()) {
        if (state == AL_PLAYING && !source.is_paused()) alSourceStop(voice.source);
        return;
    }
    const double length = source.clip.length();
    // AL ran out while the engine still has more than the tolerance to go. For a 2 second clip, a
    // voice found stopped at 1.5 is started again from there; at 1.95 it is left to end.
    const bool ended_early = state != AL_PLAYING && state != AL_PAUSED && source.time() < length - kDriftSeconds;
    if ((source.pitch < 0) != voice.reversed || source.clip.get() != voice.clip || ended_early) {
        start(voice, source);
        return;
    }
    if (state != AL_PLAYING) return;
    ALfloat at = 0;
    alGetSourcef(voice.source, AL_SEC_OFFSET, &at);
    const double wanted = buffer_offset(source.time(), length, voice.reversed);
    double drift = at - wanted;
    // Takes the short way round the loop. With a length of 2, a voice at 0.02 and a wanted 1.98
    // differ by -1.96, which becomes 0.04, so the voice is left alone at the seam.
    if (source.loop && length > 0) drift = std::remainder(drift, length);
    if (std::fabs(drift) > kDriftSeconds) alSourcef(voice.source, AL_SEC_OFFSET, static_cast<ALfloat>(wanted));
}

// Copies the source's settings to one AL voice, for the clip with a scale of 1 and for one-shots
// with their own. The listener volume is left out because AL applies it through the listener's
// gain; multiplying it in here would count it twice.
void OpenAlAudioBackend::apply(ALuint al, const AudioSource& source, double volume_scale, bool loop) {
    const double gain = source.mute ? 0.0 : std::clamp<double>(source.volume, 0, 1) * volume_scale;
    alSourcef(al, AL_GAIN, static_cast<ALfloat>(gain));
    // AL pitch has no negative values, so only the speed goes here; the direction lies in the
    // choice of buffer.
    alSourcef(al, AL_PITCH, std::fabs(source.pitch));
    alSourcei(al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(al, AL_REFERENCE_DISTANCE, source.minDistance);
    alSourcef(al, AL_MAX_DISTANCE, source.maxDistance);
    // Mostly flat sources sound where the listener is, whatever the listener's place.
    ALfloat position[3] = {0, 0, 0};
    // The blend acts as a switch: 0.49 is flat, 0.5 fully positional. A flat source sits at 0,0,0
    // relative to the listener.
    const bool positional = source.spatialBlend >= 0.5f;
    if (positional) to_al(source.transform().position(), position);
    alSourcei(al, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcefv(al, AL_POSITION, position);
}

// Hands out an idle voice, or else cuts off the one with the lowest start number. The voice may
// still carry its former owner, which the caller must overwrite.
OpenAlAudioBackend::OneShotVoice& OpenAlAudioBackend::free_one_shot() {
    OneShotVoice* oldest = &m_one_shots.front();
    for (OneShotVoice& v : m_one_shots) {
        if (!busy(v.source)) return v;
        if (v.started < oldest->started) oldest = &v;
    }
    alSourceStop(oldest->source);
    return *oldest;
}

void OpenAlAudioBackend::each_one_shot_of(const AudioSource& owner, const std::function<void(OneShotVoice&)>& fn) {
    for (OneShotVoice& v : m_one_shots) {
        if (v.owner == &owner) fn(v);
    }
}

void OpenAlAudioBackend::play(const AudioSource& source) {
    m_device->make_current();
    if (Voice* voice = voice_for(source)) start(*voice, source);
}

// Silences the clip and the one-shots, and drops the owner so that later calls for this source
// pass those voices by. The source's own voice is kept for its next play.
void OpenAlAudioBackend::stop(const AudioSource& source) {
    m_device->make_current();
    if (Voice* voice = find_voice(source)) alSourceStop(voice->source);
    each_one_shot_of(source, [](OneShotVoice& v) {
        alSourceStop(v.source);
        v.owner = nullptr;
    });
}

// Only the clip's voice stops; one-shots of the same source ring on.
void OpenAlAudioBackend::clip_ended(const AudioSource& source) {
    m_device->make_current();
    if (Voice* voice = find_voice(source)) alSourceStop(voice->source);
}

void OpenAlAudioBackend::pause(const AudioSource& source) {
    m_device->make_current();
    if (Voice* voice = find_voice(source); voice && state_of(voice->source) == AL_PLAYING) alSourcePause(voice->source);
    each_one_shot_of(source, [](OneShotVoice& v) {
        if (state_of(v.source) == AL_PLAYING) alSourcePause(v.source);
    });
}

void OpenAlAudioBackend::unpause(const AudioSource& source) {
    m_device->make_current();
    // The check for AL_PAUSED matters: alSourcePlay on a stopped voice would start its sound from
    // the beginning.
    if (Voice* voice = find_voice(source); voice && state_of(voice->source) == AL_PAUSED) alSourcePlay(voice->source);
    each_one_shot_of(source, [](OneShotVoice& v) {
        if (state_of(v.source) == AL_PAUSED) alSourcePlay(v.source);
    });
}

void OpenAlAudioBackend::play_one_shot(const AudioSource& source, const AudioClip& clip, double volume_scale) {
    m_device->make_current();
    // The direction is fixed for the life of a one-shot. A later change of sign in the pitch
    // alters only its speed, as apply() does not swap buffers.
    const ALuint buffer = buffer_for(clip, source.pitch < 0);
    if (!buffer) return;
    OneShotVoice& v = free_one_shot();
    v.owner = &source;
    v.volume_scale = std::max(volume_scale, 0.0);
    v.started = ++m_one_shots_started;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(v.source, source, v.volume_scale, false);
    alSourcePlay(v.source);
    // A one-shot added to a paused source has to be in the paused state, because unpause() resumes
    // nothing else.
    if (source.is_paused()) alSourcePause(v.source);
}

void OpenAlAudioBackend::source_changed(const AudioSource& source) {
    m_device->make_current();
    if (Voice* voice = find_voice(source)) apply(voice->source, source, 1, source.loop);
    each_one_shot_of(source, [&](OneShotVoice& v) { apply(v.source, source, v.volume_scale, false); });
}

// Voices are keyed by the source's address and owners are followed in frame_end(), so nothing here
// may keep the pointer after the source is gone.
void OpenAlAudioBackend::source_removed(const AudioSource& source) {
    m_device->make_current();
    if (Voice* voice = find_voice(source)) {
        alSourceStop(voice->source);
        alDeleteSources(1, &voice->source);
        m_voices.erase(&source);
    }
    each_one_shot_of(source, [](OneShotVoice& v) {
        alSourceStop(v.source);
        v.owner = nullptr;
    });
}

void OpenAlAudioBackend::listener_volume_changed(double volume) {
    m_device->make_current();
    alListenerf(AL_GAIN, static_cast<ALfloat>(std::clamp(volume, 0.0, 1.0)));
}

// The first active listener found wins. With none, the AL listener stays where it was last put.
void OpenAlAudioBackend::place_listener(World& world) {
    for (const AudioListener* listener : world.find_objects_of_type<AudioListener>()) {
        if (!listener->is_active_and_enabled()) continue;
        const Transform& t = listener->transform();
        ALfloat position[3];
        ALfloat orientation[6];
        to_al(t.position(), position);
        // AL takes the orientation as six numbers, forward first and then up.
        to_al(t.forward(), orientation);
        to_al(t.up(), orientation + 3);
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_ORIENTATION, orientation);
        return;
    }
}

// Game code may write a source's fields without a setter, so every voice re-reads its source here.
void OpenAlAudioBackend::frame_end(World& world, double) {
    m_device->make_current();
    place_listener(world);
    const AudioSystem* audio = world.system<AudioSystem>();
    if (!audio) return;
    alListenerf(AL_GAIN, static_cast<ALfloat>(audio->heard_volume()));
    for (const AudioSource* source : audio->sources()) {
        Voice* voice = find_voice(*source);
        // No voice means the source has not played yet or the device had none to give; none is
        // created here.
        if (!voice) continue;
        apply(voice->source, *source, 1, source->loop);
        keep_in_step(*voice, *source);
    }
    for (OneShotVoice& v : m_one_shots) {
        if (!v.owner) continue;
        // A finished one-shot gives up its owner, so the source's settings are no longer copied to
        // it. Paused ones are busy and keep theirs.
        if (!busy(v.source)) {
            v.owner = nullptr;
            continue;
        }
        apply(v.source, *v.owner, v.volume_scale, false);
    }
}

}  // namespace engine
