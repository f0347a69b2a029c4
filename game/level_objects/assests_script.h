// AssestsScript: a guarded object the cargo must not strike (the ground, roadside objects, rails,
// walls). A cargo piece hitting it while the level is live takes the truck out of the player's
// hands and fails the level as cargo struck one second later. Leans on the level through
// LevelLink, the driving camera and the truck's vehicle controller.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
class LevelLink;

class AssestsScript : public engine::Component {
    CONVOY_COMPONENT(AssestsScript)

public:
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> rccMainCamera;

    static constexpr const char* kCargoTag = "Assests";
    static constexpr double kFailDelay = 1;

    void start() override;
    void on_collision_enter(const engine::Collision& collision) override;
    void Show();

private:
    engine::Ref<LevelLink> m_level;
};
