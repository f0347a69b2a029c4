// MinesScript: a land mine. The truck touching it while the level is live takes the level off
// live, drops the game into slow motion and, once the arming sound has run its game-time length,
// blows the rig up at the mine; the level fails as a mine hit two seconds later. Leans on the
// mine's own AudioSource, the level through LevelLink, and the truck's vehicle controller, camera
// mounts, rigid body and sound objects.
#pragma once

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}
class LevelLink;

class MinesScript : public engine::Component {
    CONVOY_COMPONENT(MinesScript)

public:
    engine::AudioClipRef audio1;  // arming
    engine::AudioClipRef audio2;  // blast
    engine::Ref<engine::GameObject> explosion1;
    engine::Ref<engine::GameObject> car;

    static constexpr double kSlowMotion = 0.5;
    static constexpr float kBlastMass = 50;
    static constexpr float kLandedMass = 1500;
    static constexpr double kBlastLift = 2;
    static constexpr double kFailDelay = 2;
    static constexpr double kLandDelay = 1.5;

    void start() override;
    void on_trigger_enter(engine::Component& other) override;
    engine::Routine showlevelfailed();

private:
    void step_camera_off_the_truck() const;
    void blow_up() const;

    engine::Ref<LevelLink> m_level;
};
