/*
 * Makes PCM samples from a clip's recipe text. The text is first checked and read into a Recipe,
 * then a ToneGenerator computes one sample after another from it: an oscillator value times an
 * envelope level and the gain, rounded to 16 bits. The generator carries phase and noise state
 * from sample to sample, so they must be asked for in order from 0. The caller's output is
 * replaced only on success.
 */
#include "engine/audio/clip_synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace engine {
namespace {

using json = nlohmann::json;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// The defaults stand for absent keys. freq stays 0 for noise and for recipes with notes, neither
// of which reads it.
struct Recipe {
    Wave wave = Wave::Sine;
    double freq = 0;
    std::optional<double> to;
    double attack = 0;
    double release = 0;
    double gain = 1;
    double pulse_on = 0;  // 0: no pulse
    double pulse_off = 0;
    std::vector<double> notes;
    double step = 0;
};

constexpr double kTwoPi = 6.283185307179586;

Status fail(const AudioClip& clip, const std::string& what) {
    return Status::error("clip \"" + clip.name + "\": recipe: " + what);
}

std::optional<Wave> wave_named(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

// A pair of non-negative seconds, as "env" and "pulse" are written.
bool read_pair(const json& j, double& a, double& b) {
    // The size is checked before the elements are read. Negative numbers are still written to a
    // and b, but the false result makes the caller drop the whole recipe.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    a = j[0].get<double>();
    b = j[1].get<double>();
    return a >= 0 && b >= 0;
}

bool positive_number(const json& j) { return j.is_number() && j.get<double>() > 0; }

// Notes win over a single tone: when they are present, "freq" and "to" are neither checked nor
// used. Needs r.wave to be set already, because noise may do without a frequency.
Status read_tone(const AudioClip& clip, const json& j, Recipe& r) {
    if (j.contains("notes")) {
        const json& notes = j["notes"];
        if (!notes.is_array() || notes.empty()) return fail(clip, "\"notes\" must be a non-empty array of Hz");
        for (const json& n : notes) {
            if (!positive_number(n)) return fail(clip, "a note must be a positive frequency, got " + n.dump());
            r.notes.push_back(n.get<double>());
        }
        if (!j.contains("step") || !positive_number(j["step"])) return fail(clip, "\"notes\" need a positive \"step\"");
        r.step = j["step"].get<double>();
        return Status::ok();
    }
    if (r.wave == Wave::Noise) return Status::ok();
    if (!j.contains("freq") || !positive_number(j["freq"])) return fail(clip, "a tone needs a positive \"freq\"");
    r.freq = j["freq"].get<double>();
    if (!j.contains("to")) return Status::ok();
    if (!positive_number(j["to"])) return fail(clip, "\"to\" must be a positive frequency");
    r.to = j["to"].get<double>();
    return Status::ok();
}

Status read_recipe(const AudioClip& clip, Recipe& r) {
    json j;
    try {
        j = json::parse(clip.recipe);
    } catch (const json::parse_error&) {
        return fail(clip, "not JSON");
    }
    if (!j.is_object()) return fail(clip, "expected an object");
    static const char* const known[] = {"wave", "freq", "to", "env", "gain", "pulse", "notes", "step"};
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) return fail(clip, "unknown key \"" + key + "\"");
    }
    const json wave = j.contains("wave") ? j["wave"] : json("sine");
    // A wave that is not a string ends up as nullopt too, so it gives the same error as an unknown
    // name.
    const std::optional<Wave> w = wave.is_string() ? wave_named(wave.get<std::string>()) : std::nullopt;
    if (!w) return fail(clip, "unknown wave " + wave.dump());
    r.wave = *w;
    if (j.contains("env") && !read_pair(j["env"], r.attack, r.release)) return fail(clip, "\"env\" must be [attack, release] in seconds");
    // An "on" of 0 is refused because pulse_on == 0 means no pulse at all in the generator.
    if (j.contains("pulse") && (!read_pair(j["pulse"], r.pulse_on, r.pulse_off) || r.pulse_on <= 0)) {
        return fail(clip, "\"pulse\" must be [on, off] in seconds with on > 0");
    }
    if (j.contains("gain")) {
        if (!j["gain"].is_number()) return fail(clip, "\"gain\" must be a number");
        // A gain outside the range is pulled in, not refused: 1.5 becomes 1.
        r.gain = std::clamp(j["gain"].get<double>(), 0.0, 1.0);
    }
    return read_tone(clip, j, r);
}

// FNV-1a over the name: each clip has its own noise, the same on every run.
std::uint32_t seed_for(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // xorshift never leaves 0, so a zero seed would give the same value for the whole clip.
    return h ? h : 1u;
}

// Computes the samples of one clip. It keeps a reference to the recipe, which must outlive it. The
// pulse period is at least one sample, so the modulo in sample() never divides by zero; [0.1, 0.1]
// at 44100 Hz gives 8820 samples.
class ToneGenerator {
public:
    ToneGenerator(const Recipe& r, double length, int rate, std::uint32_t seed)
        : m_r(r), m_length(length), m_rate(rate), m_noise(seed),
          m_period(std::max<std::size_t>(1, static_cast<std::size_t>(std::llround((r.pulse_on + r.pulse_off) * rate)))) {}

    double sample(std::size_t i) {
        const double t = static_cast<double>(i) / m_rate;
        double at = t;
        double span = m_length;
        if (m_r.pulse_on > 0) {
            const std::size_t in_period = i % m_period;
            if (in_period == 0) m_phase = 0;
            at = static_cast<double>(in_period) / m_rate;
            // The clip's end may cut the last pulse short, and its release must then fit what is
            // left. With a length of 0.9 and pulse [0.3, 0.4], the second pulse starts at 0.7 and
            // gets a span of 0.2.
            span = std::min(m_r.pulse_on, m_length - (t - at));
            if (at >= m_r.pulse_on) return 0;
        }
        const double level = envelope(at, span) * m_r.gain;
        const double value = wave_at(m_phase);
        // Phase counts cycles, not radians: 441 Hz at 44100 samples per second adds 0.01, so a
        // cycle takes 100 samples. Adding up steps, instead of multiplying frequency by time, is
        // what keeps the wave continuous when the frequency changes.
        m_phase += frequency(t) / m_rate;
        if (m_phase >= 1) m_phase -= std::floor(m_phase);
        return value * level;
    }

private:
    // Full level between the attack and the release; both ramps at once when the stretch is short.
    double envelope(double at, double span) const {
        // The lower ramp wins. With attack, release and span all 0.1, the level peaks at 0.5
        // halfway through and never reaches 1.
        double e = 1;
        if (m_r.attack > 0) e = std::min(e, at / m_r.attack);
        if (m_r.release > 0) e = std::min(e, (span - at) / m_r.release);
        return std::clamp(e, 0.0, 1.0);
    }

    double frequency(double t) const {
        if (!m_r.notes.empty()) {
            // Time runs over the whole clip here, so pulses do not restart the tune. With a step
            // of 0.5 and three notes, t = 1.7 gives 3 % 3, the first note again.
            const auto index = static_cast<std::size_t>(t / m_r.step) % m_r.notes.size();
            return m_r.notes[index];
        }
        // The sweep is linear in Hz: from 400 to 800 over 2 seconds, t = 0.5 gives 500.
        if (m_r.to) return m_r.freq + (*m_r.to - m_r.freq) * (t / m_length);
        return m_r.freq;
    }

    double wave_at(double phase) {
        switch (m_r.wave) {
            case Wave::Sine: return std::sin(kTwoPi * phase);
            case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
            case Wave::Saw: return 2 * phase - 1;
            // Rises from -1 at phase 0 to 1 at 0.5 and falls back.
            case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5);
            case Wave::Noise: return noise();
        }
        return 0;
    }

    // xorshift32, uniform in [-1, 1).
    double noise() {
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        return static_cast<double>(m_noise) / 2147483648.0 - 1.0;
    }

    const Recipe& m_r;
    double m_length;
    int m_rate;
    std::uint32_t m_noise;
    std::size_t m_period;  // of the pulse, in samples, so beeps do not drift over a long clip
    double m_phase = 0;
};

std::int16_t to_pcm(double v) {
    const double scaled = std::clamp(v, -1.0, 1.0) * 32767;
    // The cast drops the fraction, so half a unit is added away from zero first to round to the
    // nearest. The range is -32767..32767, equal on both sides.
    return static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

}  // namespace

Status ClipSynth::synthesise(const AudioClip& clip, int rate, Pcm& out) {
    if (rate <= 0) return fail(clip, "sample rate must be positive");
    if (!(clip.length > 0)) return Status::error("clip \"" + clip.name + "\": length must be positive");
    const auto count = static_cast<std::size_t>(std::llround(clip.length * rate));
    Pcm pcm;
    pcm.rate = rate;
    if (clip.recipe.empty()) {
        // A clip without a recipe still gets its full count of zero samples, so it lasts as long
        // as a sounding one.
        pcm.samples.assign(count, 0);
        out = std::move(pcm);
        return Status::ok();
    }
    Recipe recipe;
    Status s = read_recipe(clip, recipe);
    if (!s) return s;
    pcm.samples.resize(count);
    ToneGenerator voice(recipe, clip.length, rate, seed_for(clip.name));
    for (std::size_t i = 0; i < count; ++i) pcm.samples[i] = to_pcm(voice.sample(i));
    out = std::move(pcm);
    return Status::ok();
}

}  // namespace engine
