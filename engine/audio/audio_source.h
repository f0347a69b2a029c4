// AudioSource: a component that plays one clip at a time, plus overlapping one-shots. Playback
// position lives here and advances on unscaled time through AudioSystem; the backend only makes
// it audible. A source plays only while enabled on an active object: a disable or a hide stops it,
// and with playOnAwake set every enable starts its clip from the beginning.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
    CONVOY_COMPONENT(AudioSource)

public:
    AudioClipRef clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // -3..3; below 0 the backend plays backwards, the position still counts up
    bool loop = false;
    float spatialBlend = 0;  // 0 flat, 1 fully positional
    float minDistance = 1;
    float maxDistance = 500;
    bool mute = false;
    bool playOnAwake = true;

    // Starts the clip from the beginning; nothing without a clip or while inactive.
    void play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void stop();
    // Freezes the clip and the one-shots where they are; unpause() goes on from there.
    void pause();
    void unpause();
    // One more sound of clip over whatever plays; one-shots overlap and end on their own.
    void play_one_shot(const AudioClip* clip, double volume_scale = 1);
    // Changing the clip stops the old one.
    void set_clip(const AudioClip* new_clip);

    // The source's own clip is sounding (one-shots do not count; see one_shots_playing()).
    bool is_playing() const { return m_playing; }
    bool is_paused() const { return m_paused; }
    // Seconds into the clip.
    double time() const { return m_time; }
    std::size_t one_shots_playing() const { return m_one_shots.size(); }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class AudioSystem;

    struct OneShot {
        const AudioClip* clip;
        double time;
        double volume_scale;
    };

    // Called by AudioSystem at the end of each frame.
    void advance(double unscaled_dt);
    void settings_changed();
    void clip_changed();
    AudioSystem* audio() const;
    bool usable(const char* what) const;

    bool m_playing = false;
    bool m_paused = false;
    bool m_paused_clip = false;  // the clip was playing when the source was paused
    const AudioClip* m_started_clip = nullptr;  // what play() started, to tell a real clip change
    double m_time = 0;
    std::vector<OneShot> m_one_shots;
};

}  // namespace engine
