// AudioSystem: the world's sound module. It owns the clip library, the global listener volume,
// the backend and the list of live sources, and advances their playback at the end of each frame
// on unscaled time, so sounds go on while the game is paused by its time scale.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/core/world_system.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldSystem {
public:
    // A null backend stands in when none is given.
    explicit AudioSystem(ClipLibrary library, std::unique_ptr<AudioBackend> backend = nullptr);

    const ClipLibrary& library() const { return m_library; }
    AudioBackend& backend() { return *m_backend; }
    // Swaps the backend while the world runs (a windowed front end opening a device; nullptr goes
    // back to the null one). The new backend picks up the listener volume and every sounding clip
    // where the engine side has it; one-shots already in flight are not carried over.
    void set_backend(std::unique_ptr<AudioBackend> backend);

    double listener_volume() const { return m_listener_volume; }
    // Held within 0..1.
    void set_listener_volume(double volume);
    // Silences everything while something outside the game holds the screen (a full-screen ad),
    // leaving the game's own listener volume as it set it.
    void set_interrupted(bool interrupted);
    bool interrupted() const { return m_interrupted; }
    // What the device plays at: the listener volume, or 0 while interrupted.
    double heard_volume() const { return m_interrupted ? 0 : m_listener_volume; }

    // Sources register while they are enabled on an active object.
    void add_source(AudioSource& source);
    void remove_source(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return m_sources; }

    void frame_end(World& world, double unscaled_dt) override;

private:
    ClipLibrary m_library;
    std::unique_ptr<AudioBackend> m_backend;
    double m_listener_volume = 1;
    bool m_interrupted = false;
    std::vector<AudioSource*> m_sources;
};

// What the source sounds at: its volume times the listener volume, 0 when muted (listener
// volume 1 when no AudioSystem is installed).
double effective_volume(const AudioSource& source);

}  // namespace engine
