// AudioClipRef: a component field naming a clip of the library (or none). Scenes write the clip's
// name or null; the name is looked up in the world's AudioSystem when the scene loads.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/field_types.h"

namespace engine {

class AudioClipRef {
public:
    AudioClipRef() = default;
    // Implicit, so code reads `source.clip = library.find("horn")`.
    AudioClipRef(const AudioClip* clip) : m_clip(clip) {}

    const AudioClip* get() const { return m_clip; }
    const AudioClip* operator->() const { return m_clip; }
    explicit operator bool() const { return m_clip != nullptr; }
    bool operator==(const AudioClipRef&) const = default;

    // 0 for no clip, so "wait as long as the clip lasts" is safe without one.
    double length() const { return m_clip ? m_clip->length : 0; }

private:
    const AudioClip* m_clip = nullptr;
};

const FieldType* audio_clip_field_type();

template <>
struct FieldTypeFor<AudioClipRef> {
    static const FieldType* get() { return audio_clip_field_type(); }
};

}  // namespace engine
