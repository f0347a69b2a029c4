/*
 * Keeps an agent's settings and state, and hands whatever needs a mesh to the world's NavSystem.
 * Enabling signs the agent in there, and the joining, moving and stopping then happen in that
 * system's frame step. In a world without one, set_destination gives false and remaining_distance
 * 0.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"

namespace engine {

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
}

NavAgentParams NavMeshAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    return p;
}

Status NavMeshAgent::check_settings() const {
    Status s = check_agent_params(params());
    if (!s) return s;
    // These two fields are not in params, so check_agent_params does not see them; NavSystem uses
    // them itself for turning and stopping.
    if (!(std::isfinite(angularSpeed) && angularSpeed >= 0)) {
        return Status::error("angularSpeed must be finite and not negative");
    }
    if (!std::isfinite(stoppingDistance)) return Status::error("stoppingDistance must be finite");
    return Status::ok();
}

bool NavMeshAgent::set_destination(const Vec3& target) {
    auto* nav = world().system<NavSystem>();
    return nav && nav->set_destination(*this, target);
}

double NavMeshAgent::remaining_distance() const {
    if (!m_has_destination) return 0;
    auto* nav = world().system<NavSystem>();
    return nav ? nav->remaining_distance(*this) : 0;
}

void NavMeshAgent::on_enable() {
    if (auto* nav = world().system<NavSystem>()) nav->add_agent(*this);
}

void NavMeshAgent::on_disable() {
    // Leaving the crowd keeps the destination, so an agent switched on again resumes its way.
    if (auto* nav = world().system<NavSystem>()) nav->remove_agent(*this);
}

}  // namespace engine
