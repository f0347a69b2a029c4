// ClipSynth: turns a clip's recipe (format in clip_library.h) into 16-bit mono PCM that lasts
// exactly the clip's length, so what is heard ends when the engine side says the clip ends.
// Kept free of any sound library so it runs and is tested without a device.
//
// The envelope shapes each sounding stretch: every pulse when the recipe pulses, else the whole
// clip. Phase runs on across frequency changes (sweeps, notes), so they do not click; a pulse
// starts its tone afresh, so every beep sounds alike. Noise is seeded from the clip's name.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/status.h"

namespace engine {

class ClipSynth {
public:
    struct Pcm {
        int rate = 0;
        std::vector<std::int16_t> samples;
    };

    static constexpr int kEffectRate = 44100;
    // Long clips are tunes of a few hundred Hz; half the rate halves their memory and start-up cost.
    static constexpr int kLongClipRate = 22050;
    static constexpr double kLongClipSeconds = 10;

    static int rate_for(const AudioClip& clip) { return clip.length >= kLongClipSeconds ? kLongClipRate : kEffectRate; }

    // round(length * rate) samples. A clip without a recipe is silence; a recipe that cannot be
    // read gives an error naming the clip and the fault, and out is left as it was.
    static Status synthesise(const AudioClip& clip, int rate, Pcm& out);
    static Status synthesise(const AudioClip& clip, Pcm& out) { return synthesise(clip, rate_for(clip), out); }
};

}  // namespace engine
