/*
 * Moves agents in straight lines, keeping them in a list whose index is the agent's id. A target
 * takes effect at the next step, which updates the position and velocity that the getters read.
 * Ids out of range or freed are tolerated: changes are ignored and getters give zeros.
 */
#include "engine/nav/null/null_nav_mesh.h"

#include <algorithm>

namespace engine {

bool NullNavMesh::nearest_point(const Vec3& point, const Vec3& half_extents, Vec3& out) const {
    const Vec3 clamped{std::clamp(point.x, m_min.x, m_max.x), std::clamp(point.y, m_min.y, m_max.y),
                       std::clamp(point.z, m_min.z, m_max.z)};
    // How far the box's nearest point lies from the asked one: with x from 0 to 10, a point at 12
    // is off by 2 and needs a half extent of at least 2.
    const Vec3 off = point - clamped;
    if (std::abs(off.x) > half_extents.x || std::abs(off.y) > half_extents.y || std::abs(off.z) > half_extents.z) {
        return false;
    }
    out = clamped;
    return true;
}

int NullNavMesh::add_agent(const Vec3& position, const NavAgentParams& params) {
    Agent a;
    a.active = true;
    a.params = params;
    a.position = position;
    // The first free slot is reused, so a removed agent's id can come back for another agent.
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        if (m_agents[i].active) continue;
        m_agents[i] = a;
        return static_cast<int>(i);
    }
    m_agents.push_back(a);
    return static_cast<int>(m_agents.size() - 1);
}

NullNavMesh::Agent* NullNavMesh::find(int id) {
    if (id < 0 || id >= static_cast<int>(m_agents.size()) || !m_agents[id].active) return nullptr;
    return &m_agents[id];
}

const NullNavMesh::Agent* NullNavMesh::find(int id) const { return const_cast<NullNavMesh*>(this)->find(id); }

void NullNavMesh::remove_agent(int id) {
    if (Agent* a = find(id)) *a = Agent{};
}

void NullNavMesh::set_agent_params(int id, const NavAgentParams& params) {
    if (Agent* a = find(id)) a->params = params;
}

bool NullNavMesh::set_agent_target(int id, const Vec3& target) {
    Agent* a = find(id);
    if (!a) return false;
    a->target = target;
    a->moving = true;
    return true;
}

void NullNavMesh::stop_agent(int id) {
    if (Agent* a = find(id)) a->moving = false;
}

void NullNavMesh::step(double dt) {
    for (Agent& a : m_agents) {
        // Zeroed before the skips below, so a stopped or arrived agent reports no velocity.
        a.velocity = {};
        if (!a.active || !a.moving || a.params.speed <= 0) continue;
        const Vec3 to = a.target - a.position;
        const double dist = to.length();
        if (dist <= 1e-9) continue;
        // Capped so the agent cannot overshoot: speed 3 over 0.1 s covers 0.3, but with 0.2 left
        // it moves 0.2 and reports speed 2.
        const double travel = std::min(dist, static_cast<double>(a.params.speed) * dt);
        a.velocity = to / dist * (travel / dt);
        a.position += to / dist * travel;
    }
}

Vec3 NullNavMesh::agent_position(int id) const {
    const Agent* a = find(id);
    return a ? a->position : Vec3{};
}

Vec3 NullNavMesh::agent_velocity(int id) const {
    const Agent* a = find(id);
    return a ? a->velocity : Vec3{};
}

double NullNavMesh::remaining_distance(int id, const Vec3& target) const {
    const Agent* a = find(id);
    return a ? Vec3::distance(a->position, target) : 0;
}

}  // namespace engine
