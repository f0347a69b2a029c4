// MissileFireScirpt: a missile launcher beside the road. The truck entering its volume sets off
// the warning sound; when that has run, the missile flies along its own forward axis for as long
// as the launch sound plays, and is removed the frame after it stops. Leans on the launcher's own
// AudioSource.
#pragma once

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class MissileFireScirpt : public engine::Component {
    CONVOY_COMPONENT(MissileFireScirpt)

public:
    engine::Ref<engine::GameObject> missile;
    engine::AudioClipRef fire;
    engine::Ref<engine::AudioSource> audiosorce;
    bool fireMissile = false;

    static constexpr double kMissileSpeed = 20;

    void start() override;
    void on_trigger_enter(engine::Component& other) override;
    void ll();
    void update() override;
};
