/*
 * Keeps the playback state of a source and tells the audio backend about each change. Play, stop,
 * pause and unpause update the flags and the time first and then call the backend, while advance
 * moves the clip and its one-shots forward and decides when they end. Without an AudioSystem the
 * state still changes and just the backend calls are skipped. Reflected fields run their change
 * handlers, which clamp the settings and stop a clip that was replaced.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Summed frame times land a hair short of a clip's length; a clip that is this close has ended.
constexpr double kEndTolerance = 1e-9;

bool reached(double time, double length) { return time + kEndTolerance >= length; }

}  // namespace

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip).on_change(&AudioSource::clip_changed);
    t.field("volume", &AudioSource::volume).on_change(&AudioSource::settings_changed);
    t.field("pitch", &AudioSource::pitch).on_change(&AudioSource::settings_changed);
    t.field("loop", &AudioSource::loop).on_change(&AudioSource::settings_changed);
    t.field("spatialBlend", &AudioSource::spatialBlend).on_change(&AudioSource::settings_changed);
    t.field("minDistance", &AudioSource::minDistance).on_change(&AudioSource::settings_changed);
    t.field("maxDistance", &AudioSource::maxDistance).on_change(&AudioSource::settings_changed);
    t.field("mute", &AudioSource::mute).on_change(&AudioSource::settings_changed);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.read_only("isPlaying", &AudioSource::m_playing);
    t.read_only("time", &AudioSource::m_time);
    t.op("Play", &AudioSource::play);
    t.op("Stop", &AudioSource::stop);
    t.op("Pause", &AudioSource::pause);
    t.op("UnPause", &AudioSource::unpause);
}

AudioSystem* AudioSource::audio() const { return world().system<AudioSystem>(); }

bool AudioSource::usable(const char* what) const {
    if (is_active_and_enabled()) return true;
    world().log().write("AudioSource on " + game_object().path() + " is disabled or hidden: " + what + " ignored");
    return false;
}

void AudioSource::play() {
    if (!usable("Play") || !clip) return;
    m_playing = true;
    m_paused = false;
    m_paused_clip = false;
    m_time = 0;
    // Remembered so that clip_changed can tell a real change from the same clip being written
    // again.
    m_started_clip = clip.get();
    if (AudioSystem* a = audio()) a->backend().play(*this);
}

void AudioSource::stop() {
    // Taken before the state is cleared, so the backend hears of a stop only when something was
    // playing or paused.
    const bool sounding = m_playing || m_paused || !m_one_shots.empty();
    m_playing = false;
    m_paused = false;
    m_paused_clip = false;
    m_time = 0;
    m_one_shots.clear();
    if (!sounding) return;
    if (AudioSystem* a = audio()) a->backend().stop(*this);
}

void AudioSource::pause() {
    if (m_paused || (!m_playing && m_one_shots.empty())) return;
    m_paused = true;
    // Remembers whether the clip itself was playing: a source paused with just one-shots sounding
    // must not start its clip on unpause.
    m_paused_clip = m_playing;
    m_playing = false;
    if (AudioSystem* a = audio()) a->backend().pause(*this);
}

void AudioSource::unpause() {
    if (!m_paused) return;
    m_paused = false;
    m_playing = m_paused_clip;
    m_paused_clip = false;
    if (AudioSystem* a = audio()) a->backend().unpause(*this);
}

void AudioSource::play_one_shot(const AudioClip* one_shot, double volume_scale) {
    if (!one_shot || !usable("PlayOneShot")) return;
    // The entry keeps the bare clip pointer, and advance reads its length later, so the clip must
    // outlive the one-shot.
    m_one_shots.push_back({one_shot, 0.0, std::max(volume_scale, 0.0)});
    if (AudioSystem* a = audio()) a->backend().play_one_shot(*this, *one_shot, volume_scale);
}

void AudioSource::set_clip(const AudioClip* new_clip) {
    if (clip.get() == new_clip) return;
    clip = new_clip;
    clip_changed();
}

void AudioSource::on_enable() {
    // Registered before playing, so the system already knows the source when the backend is told
    // to play.
    if (AudioSystem* a = audio()) a->add_source(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::on_disable() {
    // Stopping comes first, so the backend cuts the sound while the source is still registered.
    stop();
    if (AudioSystem* a = audio()) a->remove_source(*this);
}

void AudioSource::on_destroy() {
    if (AudioSystem* a = audio()) a->remove_source(*this);
}

void AudioSource::advance(double unscaled_dt) {
    if (m_paused) return;
    // The size of the pitch alone sets the pace: at pitch -2 a 0.1 s frame advances the time by
    // 0.2 s. Pitch 0 holds the clip and its one-shots in place.
    const double step = unscaled_dt * std::fabs(pitch);
    for (OneShot& o : m_one_shots) o.time += step;
    std::erase_if(m_one_shots, [](const OneShot& o) { return reached(o.time, o.clip->length); });
    if (!m_playing) return;
    const double length = clip.length();
    m_time += step;
    if (!reached(m_time, length)) return;
    // A looping clip of length 0 ends like any other, as fmod by zero would give NaN.
    if (loop && length > 0) {
        // Keeps the overshoot so the loop stays in step: with length 2, a time of 2.3 becomes 0.3.
        m_time = std::fmod(m_time, length);
        // A time just short of the length counts as reached, yet fmod leaves it unchanged, so it
        // is set to 0 here.
        if (reached(m_time, length)) m_time = 0;
        return;
    }
    m_playing = false;
    m_time = 0;
    if (AudioSystem* a = audio()) a->backend().clip_ended(*this);
}

void AudioSource::settings_changed() {
    volume = std::clamp(volume, 0.0f, 1.0f);
    pitch = std::clamp(pitch, -3.0f, 3.0f);
    spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    minDistance = std::max(minDistance, 0.0f);
    // Runs after minDistance is clamped, so the range never inverts: a minimum of 10 with a
    // maximum of 5 gives 10 and 10.
    maxDistance = std::max(maxDistance, minDistance);
    // Values are clamped even on a disabled source, but the backend hears only from enabled ones.
    if (!is_active_and_enabled()) return;
    if (AudioSystem* a = audio()) a->backend().source_changed(*this);
}

void AudioSource::clip_changed() {
    // Writing the clip that is playing (a copy's fields arrive after its enable) keeps it going.
    if ((m_playing || m_paused_clip) && clip.get() != m_started_clip) stop();
    settings_changed();
}

}  // namespace engine
