/*
 * Reads and writes a clip field as a clip name or null. A name is resolved against the library of
 * the world's AudioSystem, so that system must be installed before a scene naming clips loads. The
 * field ends up holding a plain pointer to the library's entry, which it does not own.
 */
#include "engine/audio/audio_clip_ref.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

class AudioClipType final : public FieldType {
public:
    std::string_view name() const override { return "AudioClip"; }

    Status from_json(const json& j, void* value, RefResolver& resolver) const override {
        if (j.is_null()) {
            at(value) = nullptr;
            return Status::ok();
        }
        if (!j.is_string()) return Status::error("expected a clip name or null, got " + j.dump());
        const std::string clip = j.get<std::string>();
        const AudioSystem* audio = resolver.world().system<AudioSystem>();
        if (!audio) return Status::error("clip \"" + clip + "\" cannot be found: no AudioSystem is installed (install_audio)");
        const AudioClip* found = audio->library().find(clip);
        if (!found) return Status::error("no audio clip \"" + clip + "\" in " + audio->library().file());
        // Reached only once the lookup succeeded, so a bad name leaves the field as it was.
        at(value) = found;
        return Status::ok();
    }

    std::string to_text(const void* value) const override {
        const AudioClipRef& ref = at(value);
        return ref ? quote_string(ref->name) : "null";
    }

    // Copies the pointer, so both fields name the same library entry.
    void copy(const void* from, void* to) const override { at(to) = at(from); }

private:
    static AudioClipRef& at(void* v) { return *static_cast<AudioClipRef*>(v); }
    static const AudioClipRef& at(const void* v) { return *static_cast<const AudioClipRef*>(v); }
};

}  // namespace

const FieldType* audio_clip_field_type() {
    // One shared instance, created on first use; callers do not own it.
    static const AudioClipType type;
    return &type;
}

}  // namespace engine
