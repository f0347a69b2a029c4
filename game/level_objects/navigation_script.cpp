#include "game/level_objects/navigation_script.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/raycast.h"
#include "game/level_link/scene_helpers.h"

void NavigationScript::reflect(engine::TypeBuilder<NavigationScript>& t) {
    t.field("points", &NavigationScript::points);
    t.field("raycastPoint", &NavigationScript::raycastPoint);
    t.field("cpCounter", &NavigationScript::cpCounter);
    t.field("reach_0", &NavigationScript::reach_0);
    t.field("agent", &NavigationScript::agent);
    t.op("CheckPoint", &NavigationScript::CheckPoint);
    t.op("LookforObsticles", &NavigationScript::LookforObsticles);
}

void NavigationScript::start() {
    agent = game_object().get_component<engine::NavMeshAgent>();
    raycastPoint = scene_helpers::find_descendant(game_object(), "RaycastPoint");
    invoke_repeating("CheckPoint", 2.5, 1);
    invoke_repeating("LookforObsticles", 0, 0.5);
}

// An empty patrol line leaves the vehicle where it stands.
void NavigationScript::CheckPoint() {
    if (points.empty() || !agent) return;
    const int last = static_cast<int>(points.size()) - 1;
    if (cpCounter == 0) {
        reach_0 = true;
    } else if (cpCounter == last) {
        reach_0 = false;
    }
    if (agent->remaining_distance() >= kReach) return;
    if (reach_0 && cpCounter < last) {
        head_for(cpCounter + 1);
        return;
    }
    head_for(std::max(cpCounter - 1, 0));
}

void NavigationScript::head_for(int index) {
    cpCounter = index;
    const auto& point = points[static_cast<std::size_t>(index)];
    if (point) agent->set_destination(point->transform().position());
}

void NavigationScript::LookforObsticles() {
    if (!agent || !raycastPoint) return;
    // RaycastPoint must sit at the height of the trucks' Base_Collider (0.45-0.75 m above the
    // ground): a higher ray grazes over the cab or meets the body, and the patrol never stops.
    engine::RaycastHit hit;
    if (!engine::raycast(world(), raycastPoint->transform().position(), {0, 0, 1}, kLookAhead, hit)) return;
    agent->speed = hit.object && hit.object->name() == "Base_Collider" ? 0.0f : kPatrolSpeed;
}
