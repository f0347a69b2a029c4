// AudioBackend: what makes sources audible. The headless world runs the null backend (null/); a
// windowed one switches to the sound device (openal/, through openal_output.h). AudioSource and
// AudioSystem call these hooks; playback position and end-of-clip are decided on the engine side,
// so every backend agrees with the tests.
#pragma once

namespace engine {

class AudioSource;
class World;
struct AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The source's clip starts from the beginning (also a restart of a playing source).
    virtual void play(const AudioSource& source) = 0;
    // The clip and every one-shot of the source are cut: Stop, a clip change, a disable or a hide.
    virtual void stop(const AudioSource& source) = 0;
    // A clip without loop reached its end; its one-shots sound on.
    virtual void clip_ended(const AudioSource& source) = 0;
    virtual void pause(const AudioSource& source) = 0;
    virtual void unpause(const AudioSource& source) = 0;
    // One more overlapping sound on the source, at the source's volume times volume_scale.
    virtual void play_one_shot(const AudioSource& source, const AudioClip& clip, double volume_scale) = 0;
    // A setting (clip, volume, pitch, loop, mute, spatial values) was written by a scene, the runner or a setter.
    virtual void source_changed(const AudioSource& source) = 0;
    // The source left the system (disabled, hidden or destroyed): free whatever stands for it.
    virtual void source_removed(const AudioSource& source) = 0;
    virtual void listener_volume_changed(double volume) = 0;
    // Once a frame, after playback advanced. Game code may write fields directly, so a real
    // backend re-reads the live sources here (world.system<AudioSystem>()->sources()).
    virtual void frame_end(World& world, double unscaled_dt) = 0;
};

}  // namespace engine
