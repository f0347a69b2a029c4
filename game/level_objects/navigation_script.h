// NavigationScript: a patrol vehicle on the navigation mesh that goes out along its points and back
// again, and stops while the player's truck stands in front of it. "In front" is a ray along the
// scene's fixed +Z axis from the child "RaycastPoint" (at the height of the truck's base), whatever
// way the vehicle faces. Leans on the navigation agent on the same object and on physics ray casts.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

class NavigationScript : public engine::Component {
    CONVOY_COMPONENT(NavigationScript)

public:
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Ref<engine::GameObject> raycastPoint;
    int cpCounter = 0;
    bool reach_0 = false;
    engine::Ref<engine::NavMeshAgent> agent;

    void start() override;
    // Every second: on to the next point once within 5 units of the current one.
    void CheckPoint();
    // Every half second: stop for the truck ahead, go on at 7 for anything else.
    void LookforObsticles();

private:
    static constexpr double kReach = 5;
    static constexpr double kLookAhead = 15;
    static constexpr float kPatrolSpeed = 7;

    void head_for(int index);
};
