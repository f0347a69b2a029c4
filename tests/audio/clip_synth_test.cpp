// The clip synthesiser without a device: exact lengths for every shipped clip, the shapes the
// recipes ask for (pulses, envelopes, sweeps, notes), repeatable noise, and recipes it refuses.
#include "engine/audio/clip_synth.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/world.h"

namespace {

using engine::AudioClip;
using engine::ClipSynth;
using engine::Status;

constexpr int kRate = 44100;

// A refused recipe is recorded as a failure but does not end the test, because the ASSERT_ macros
// only work in functions that return void. The caller then goes on with whatever pcm holds.
ClipSynth::Pcm make(const std::string& name, double length, const std::string& recipe, int rate = kRate) {
    ClipSynth::Pcm pcm;
    const Status s = ClipSynth::synthesise(AudioClip{name, length, recipe}, rate, pcm);
    EXPECT_TRUE(s.is_ok()) << s.message();
    return pcm;
}

// Sign changes between from and to seconds: about twice the frequency per second of a tone.
int crossings(const ClipSynth::Pcm& pcm, double from, double to) {
    // Both ends truncate to a sample index and b itself is left out. The loop starts at a + 1 so
    // that the pair it compares never reaches back before the window. Zero counts as positive, so
    // silence has no crossings.
    const auto a = static_cast<std::size_t>(from * pcm.rate);
    const auto b = static_cast<std::size_t>(to * pcm.rate);
    int count = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        if ((pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0)) ++count;
    }
    return count;
}

// A tone crosses zero twice per cycle: 100 crossings in 0.1 s give 100 / 0.2 = 500 Hz. In a window
// that short one crossing more or less moves the result by 5 Hz, so tolerances must allow for a
// few. The window must not be empty, as its length is the divisor.
double hz(const ClipSynth::Pcm& pcm, double from, double to) { return crossings(pcm, from, to) / (2 * (to - from)); }

// Largest magnitude of either sign; -32768 comes back as 32768 because the sample is widened
// first. Indexes are not checked against the clip, so the window must lie inside it. An empty
// window gives 0.
int peak(const ClipSynth::Pcm& pcm, double from, double to) {
    int p = 0;
    for (auto i = static_cast<std::size_t>(from * pcm.rate); i < static_cast<std::size_t>(to * pcm.rate); ++i) {
        p = std::max(p, std::abs(static_cast<int>(pcm.samples[i])));
    }
    return p;
}

TEST(ClipSynth, EveryShippedClipLastsExactlyItsLengthAndComesOutTheSameEachTime) {
    engine::World world;
    ASSERT_TRUE(engine::install_audio(world).is_ok());
    const auto& clips = world.system<engine::AudioSystem>()->library().clips();
    // With no clips the loop below would pass without checking anything.
    ASSERT_FALSE(clips.empty());
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        ClipSynth::Pcm pcm;
        // This overload takes no rate and chooses one from the clip's length, which the next check
        // pins down, the boundary length included.
        const Status s = ClipSynth::synthesise(*clip, pcm);
        ASSERT_TRUE(s.is_ok()) << s.message();
        EXPECT_EQ(pcm.rate, clip->length >= ClipSynth::kLongClipSeconds ? ClipSynth::kLongClipRate : ClipSynth::kEffectRate);
        EXPECT_EQ(pcm.samples.size(), static_cast<std::size_t>(std::llround(clip->length * pcm.rate)));
        // The window's end truncates while the sample count is rounded, so it cannot run past the
        // last sample.
        EXPECT_GT(peak(pcm, 0, clip->length), 1000) << "audible";
        ClipSynth::Pcm again;
        ASSERT_TRUE(ClipSynth::synthesise(*clip, again).is_ok());
        EXPECT_EQ(pcm.samples, again.samples);
    }
}

TEST(ClipSynth, PulsesAreSilentBetweenBeepsAndEachBeepHasItsEnvelope) {
    // 0.1 s on, 0.15 s off over 1 s: beeps start at 0, 0.25, 0.5, 0.75.
    const auto pcm = make("beep", 1.0, R"({"wave": "square", "freq": 1000, "gain": 0.5, "env": [0.01, 0.01], "pulse": [0.1, 0.15]})");
    for (int beep = 0; beep < 4; ++beep) {
        const double start = 0.25 * beep;
        SCOPED_TRACE(beep);
        // The 1 ms margins keep rounding at the edges of a beep out of the silent window.
        EXPECT_EQ(peak(pcm, start + 0.1 + 1e-3, start + 0.25 - 1e-3), 0) << "silent between beeps";
        // The window stays clear of the 10 ms attack and the 10 ms release. Gain 0.5 gives
        // 16383.5, and the tolerance of 2 covers rounding to whole sample values.
        EXPECT_NEAR(peak(pcm, start + 0.02, start + 0.08), 0.5 * 32767, 2) << "full level inside the beep";
        // One millisecond into a 10 ms attack the level has reached a tenth, about 1638.
        EXPECT_LT(peak(pcm, start, start + 0.001), 0.1 * 0.5 * 32767 + 2) << "attack ramps up";
        // The release runs from 0.09 to 0.1 s, so at 0.0992 s only 0.08 of the level is left.
        EXPECT_LT(peak(pcm, start + 0.0992, start + 0.1), 0.1 * 0.5 * 32767 + 2) << "release ramps down";
    }
    // At 44100 Hz, 4410 samples are the 0.1 s beep and 11025 the 0.25 s period. That period holds
    // 250 whole cycles of 1000 Hz, so the wave is at the same phase in both beeps.
    EXPECT_EQ(std::vector<std::int16_t>(pcm.samples.begin(), pcm.samples.begin() + 4410),
              std::vector<std::int16_t>(pcm.samples.begin() + 11025, pcm.samples.begin() + 11025 + 4410))
        << "every beep alike";
}

TEST(ClipSynth, EnvelopeOfAnUnpulsedClipSpansTheWholeClip) {
    const auto pcm = make("swell", 1.0, R"({"wave": "sine", "freq": 200, "env": [0.2, 0.3]})");
    EXPECT_LT(peak(pcm, 0, 0.02), 0.1 * 32767 + 2);
    // The 0.2 s attack climbs from 0.5 to 0.55 in this window, which holds two cycles of 200 Hz.
    // The peak therefore lies a little above half, within the tolerance.
    EXPECT_NEAR(peak(pcm, 0.1, 0.11), 0.5 * 32767, 0.06 * 32767);
    EXPECT_NEAR(peak(pcm, 0.3, 0.6), 32767, 2);
    // The 0.3 s release starts at 0.7 s; at 0.98 s the level is down to 0.02 / 0.3, about 0.067.
    EXPECT_LT(peak(pcm, 0.98, 1.0), 0.07 * 32767);
}

TEST(ClipSynth, SweepAndNotesSetTheFrequency) {
    const auto sweep = make("sweep", 1.0, R"({"wave": "sine", "freq": 200, "to": 800})");
    // The sweep is linear, 200 + 600 t, and each window reads the frequency at its middle: t =
    // 0.05 gives 230, 0.5 gives 500 and 0.95 gives 770.
    EXPECT_NEAR(hz(sweep, 0.0, 0.1), 230, 15);
    EXPECT_NEAR(hz(sweep, 0.45, 0.55), 500, 15);
    EXPECT_NEAR(hz(sweep, 0.9, 1.0), 770, 15);

    // Two notes a quarter second each, repeating over the clip.
    const auto tune = make("tune", 1.0, R"({"wave": "triangle", "notes": [300, 600], "step": 0.25})");
    const double expected[] = {300, 600, 300, 600};
    // Each window stops 10 ms short of the note changes so that it counts one pitch only. The last
    // two windows check that the list starts over after 0.5 s.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(hz(tune, 0.25 * i + 0.01, 0.25 * i + 0.24), expected[i], 10) << "note " << i;
}

TEST(ClipSynth, NoiseIsSeededByTheClipName) {
    const std::string recipe = R"({"wave": "noise", "gain": 0.5})";
    const auto a = make("hiss", 0.2, recipe);
    EXPECT_EQ(a.samples, make("hiss", 0.2, recipe).samples);
    // Only the name differs here, so the change in the samples must come from it.
    EXPECT_NE(a.samples, make("other_hiss", 0.2, recipe).samples);
    EXPECT_NEAR(peak(a, 0, 0.2), 0.5 * 32767, 0.01 * 32767);
    // A tone would need 2000 / (2 * 0.2) = 5000 Hz to cross this often.
    EXPECT_GT(crossings(a, 0, 0.2), 2000) << "noise, not a tone";
}

TEST(ClipSynth, LengthsThatAreNotWholeSamplesRoundAndAClipWithoutRecipeIsSilence) {
    // The recipe also leaves out "wave", so that key is optional.
    EXPECT_EQ(make("short", 0.15, R"({"freq": 440})", 22050).samples.size(), 3308u);  // 3307.5
    const auto quiet = make("quiet", 0.5, "");
    // Silence still fills the whole clip: 0.5 * 44100 samples.
    EXPECT_EQ(quiet.samples.size(), 22050u);
    EXPECT_EQ(peak(quiet, 0, 0.5), 0);
}

TEST(ClipSynth, RefusesRecipesItCannotRead) {
    const struct {
        const char* recipe;
        const char* says;
    } cases[] = {
        {R"({"wave": "organ", "freq": 440})", "unknown wave"},
        {R"({"wave": 3, "freq": 440})", "unknown wave"},
        {R"({"wave": "sine"})", "freq"},
        {R"({"wave": "sine", "freq": -5})", "freq"},
        {R"({"wave": "sine", "freq": 440, "to": "up"})", "\"to\""},
        {R"({"wave": "sine", "notes": [440, 550]})", "step"},
        {R"({"wave": "sine", "notes": [], "step": 0.1})", "notes"},
        {R"({"wave": "sine", "notes": [440, 0], "step": 0.1})", "note"},
        {R"({"wave": "sine", "freq": 440, "env": [0.1]})", "env"},
        {R"({"wave": "sine", "freq": 440, "pulse": [0, 0.1]})", "pulse"},
        {R"({"wave": "sine", "freq": 440, "gain": "loud"})", "gain"},
        {R"({"wave": "sine", "freq": 440, "volume": 1})", "unknown key \"volume\""},
        {R"([1, 2])", "object"},
        {R"({"wave": )", "JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        ClipSynth::Pcm out;
        // A rate no call here asks for, so any write to out by a refused recipe shows up at the
        // end of the loop.
        out.rate = 7;
        const Status s = ClipSynth::synthesise(AudioClip{"bad", 1.0, c.recipe}, kRate, out);
        ASSERT_FALSE(s.is_ok());
        EXPECT_NE(s.message().find("clip \"bad\""), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
        EXPECT_EQ(out.rate, 7) << "left as it was";
    }
}

}  // namespace
