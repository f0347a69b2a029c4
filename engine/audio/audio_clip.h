// AudioClip: one sound asset of the clip library. Headless play only needs its name and length;
// the recipe (JSON text, format in clip_library.h) is what ClipSynth makes its sound from.
#pragma once

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    // Seconds at pitch 1.
    double length = 0;
    // The clip's "recipe" object as compact JSON text; empty when the clip has none.
    std::string recipe;
};

}  // namespace engine
