// GameManagerScript: a minimal second level controller that only has the level manager switch the
// chosen level and truck on when the scene starts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class LevelManager;

class GameManagerScript : public engine::Component {
    CONVOY_COMPONENT(GameManagerScript)

public:
    bool attached = false;
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::GameObject> Trala;
    engine::Ref<engine::GameObject> assests;
    engine::Ref<LevelManager> levelManager;

    void start() override;
};
