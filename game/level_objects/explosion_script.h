// ExplosionScript: shows an explosion image while the truck is inside the script's volume.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class ExplosionScript : public engine::Component {
    CONVOY_COMPONENT(ExplosionScript)

public:
    engine::Ref<engine::GameObject> exploImg;

    void on_trigger_enter(engine::Component& other) override;
    void on_trigger_exit(engine::Component& other) override;
};
