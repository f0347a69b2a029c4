// Clip synthesis: what making every shipped clip costs at start-up (the sound backend does it
// once, before the first frame), and how much of that is the two long music clips.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/clip_synth.h"

namespace {

const engine::ClipLibrary& shipped_clips() {
    static const engine::ClipLibrary library = [] {
        engine::ClipLibrary l;
        if (!engine::ClipLibrary::load(std::string(CONVOY_ASSETS_DIR) + "/audio/clips.json", l)) std::abort();
        return l;
    }();
    return library;
}

void synthesise(benchmark::State& state, bool music_only) {
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& clip : shipped_clips().clips()) {
            if (music_only && clip->length < engine::ClipSynth::kLongClipSeconds) continue;
            engine::ClipSynth::Pcm pcm;
            if (!engine::ClipSynth::synthesise(*clip, pcm)) state.SkipWithError(("cannot make " + clip->name).c_str());
            samples += pcm.samples.size();
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["MB"] = static_cast<double>(samples * 2) / 1e6;
}

void BM_SynthesiseEveryClip(benchmark::State& state) { synthesise(state, false); }
void BM_SynthesiseMusicOnly(benchmark::State& state) { synthesise(state, true); }

BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesiseMusicOnly)->Unit(benchmark::kMillisecond);

}  // namespace
