// ClipLibrary: every sound clip the game can name, read from assets/audio/clips.json. Clips live
// as long as the library (behind stable pointers), so components hold plain AudioClip pointers.
//
// File format:
//   {"clips": [{"name": "horn", "length": 1.2, "recipe": {...}}, ...]}
// name (non-empty, unique) and length (seconds, > 0) are required; recipe is optional.
//
// Recipe: what ClipSynth makes the sound from (an envelope shapes each pulse of a pulsed recipe);
// the headless side keeps it as text.
//   "wave":  "sine" | "square" | "saw" | "triangle" | "noise"
//   "freq":  base frequency in Hz (ignored for noise)
//   "to":    frequency in Hz reached at the end of the clip (a sweep); default: no sweep
//   "env":   [attack, release] in seconds; full level in between
//   "gain":  0..1, default 1
//   "pulse": [on, off] in seconds: the tone is gated on and off (beeps, ticks)
//   "notes": [Hz, ...] played in turn, each "step" seconds long, repeating over the clip (jingles, music)
//   "step":  seconds per note, with "notes"
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/status.h"

namespace engine {

class ClipLibrary {
public:
    // Reads file; on an error out is left as it was and the message names file, JSON path and fault.
    static Status load(const std::filesystem::path& file, ClipLibrary& out);
    // The same from text already in memory; file stands for the file in messages.
    static Status parse(const std::string& text, const std::string& file, ClipLibrary& out);

    const AudioClip* find(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioClip>>& clips() const { return m_clips; }
    // Where the clips came from, for messages about unknown names.
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
    std::vector<std::unique_ptr<AudioClip>> m_clips;
};

}  // namespace engine
