// AirplaneScript: the aircraft that flies from point to point over a level. It takes its route
// (the objects tagged "airPlanePoints") and its start over the current level from the level
// (through LevelLink) when first enabled; in level 1 it flies the route once and then falls silent.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class AirplaneScript : public engine::Component {
    CONVOY_COMPONENT(AirplaneScript)

public:
    std::vector<engine::Ref<engine::GameObject>> points;
    int index = 0;  // the route point flown to next
    float speed = 0;
    int i = 0;      // route points reached so far

    void start() override;
    void update() override;

private:
    static constexpr double kReachDistance = 1;

    void place_over_level();
    void reach_point();
    engine::GameObject* target() const;
};
