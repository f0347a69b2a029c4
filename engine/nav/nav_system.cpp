/*
 * Runs the agents of a world over the meshes of its surfaces, and is the one place that moves
 * their transforms. Surfaces and agents sign in and out as they are switched on and off. Each
 * frame_end with game time passing first prepares the agents (joining, rejoining, sending changed
 * settings), then steps the meshes, then writes positions and yaw back and checks stopping
 * distances. An agent's m_surface and m_crowd_id belong together: the id means something only in
 * that surface's current mesh, so leave must run before either the binding or the mesh changes.
 */
#include "engine/nav/nav_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_backend.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {
namespace {

constexpr double kRadToDeg = 57.29577951308232;
// Below this ground speed an agent keeps its heading.
constexpr double kTurnMinSpeed = 0.05;

// How far around a destination to look for the mesh.
Vec3 destination_extents(const NavMeshAgent& agent) {
    // An agent of radius 0.5 and height 2 searches 2 m to each side and 4 m up and down; radius 1
    // and height 3 widen that to 4 m and 6 m.
    const double across = std::max(2.0, 4.0 * agent.radius);
    return {across, std::max(4.0, 2.0 * agent.height), across};
}

template <class T>
void erase_ref(std::vector<Ref<T>>& list, const T* item) {
    // Refs whose object is gone are dropped along the way.
    std::erase_if(list, [item](const Ref<T>& r) { return r == item || !r; });
}

template <class T>
void add_ref(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

}  // namespace

NavSystem::NavSystem(std::unique_ptr<NavBackend> backend) : m_backend(std::move(backend)) {}

NavSystem::~NavSystem() = default;

void NavSystem::add_surface(NavMeshSurface& surface) { add_ref(m_surfaces, surface); }

void NavSystem::remove_surface(NavMeshSurface& surface) {
    // Comes first, while the surface still has the mesh that holds the agents' ids.
    release_agents_of(surface);
    erase_ref(m_surfaces, &surface);
}

void NavSystem::release_agents_of(NavMeshSurface& surface) {
    for (const Ref<NavMeshAgent>& r : m_agents) {
        if (r && r->m_surface == &surface) leave(*r);
    }
    // Agents that are off (not in m_agents) have no crowd slot, only the binding.
}

void NavSystem::add_agent(NavMeshAgent& agent) { add_ref(m_agents, agent); }

void NavSystem::remove_agent(NavMeshAgent& agent) {
    leave(agent);
    erase_ref(m_agents, &agent);
}

// Harmless for a component that already signed out: with m_crowd_id at -1 no crowd is touched, and
// erase_ref finds no match.
void NavSystem::component_destroyed(World& /*world*/, Component& component) {
    if (auto* agent = dynamic_cast<NavMeshAgent*>(&component)) remove_agent(*agent);
    if (auto* surface = dynamic_cast<NavMeshSurface*>(&component)) remove_surface(*surface);
}

NavMeshSurface* NavSystem::surface_for(NavMeshAgent& agent) {
    NavMeshSurface* current = agent.m_surface.get();
    // An agent keeps its surface while that is usable, even after walking out of its box, so
    // overlapping boxes do not make it switch back and forth.
    if (current && current->is_active_and_enabled() && current->built()) return current;
    const Vec3 at = agent.transform().position();
    NavMeshSurface* best = nullptr;
    double best_distance = std::numeric_limits<double>::infinity();
    // Index loop: building a surface logs, and nothing else may sign in meanwhile, but be safe.
    for (std::size_t i = 0; i < m_surfaces.size(); ++i) {
        NavMeshSurface* s = m_surfaces[i].get();
        if (!s || !s->is_active_and_enabled() || !s->contains(at)) continue;
        // A surface that starts in this same frame builds now, for the agent that needs it.
        if (!s->ensure_built()) continue;
        // Where boxes overlap, the surface with the nearest centre wins: centres 10 m and 30 m
        // away give the first. On a tie the one signed in earlier stays.
        const double d = Vec3::distance(s->transform().position(), at);
        if (d < best_distance) {
            best = s;
            best_distance = d;
        }
    }
    // leave finds the crowd through m_surface, so it has to run before the binding is changed.
    if (best != current) leave(agent);
    agent.m_surface.reset(best);
    return best;
}

// Out-of-range settings keep the agent out of the crowd, which would spread them to its neighbours.
bool NavSystem::settings_usable(NavMeshAgent& agent) {
    const Status s = agent.check_settings();
    if (s) {
        agent.m_settings_reported = false;
        return true;
    }
    if (!agent.m_settings_reported) {
        agent.world().log().write("nav: " + agent.game_object().path() + " stands still: " + s.message());
    }
    agent.m_settings_reported = true;
    leave(agent);
    return false;
}

bool NavSystem::join(NavMeshAgent& agent) {
    // Checked before the early return for joined agents, so a bad value written later takes an
    // agent out of its crowd too.
    if (!settings_usable(agent)) return false;
    if (agent.m_crowd_id >= 0) return true;
    NavMeshSurface* surface = surface_for(agent);
    if (!surface) return false;
    NavMesh& mesh = *surface->mesh();
    agent.m_sent = agent.params();
    agent.m_crowd_id = mesh.add_agent(agent.transform().position(), agent.m_sent);
    if (agent.m_crowd_id < 0) {
        // Tried again every frame, so said once.
        if (!agent.m_join_reported) {
            agent.world().log().write("nav: " + agent.game_object().path() + " cannot join the navigation mesh of " +
                                      surface->game_object().path() + ": off the mesh, or its crowd is full");
        }
        agent.m_join_reported = true;
        return false;
    }
    agent.m_join_reported = false;
    agent.m_written_version = agent.transform().version();
    // A destination outlives the crowd slot: one set while the agent was off, or before a rebuild
    // or a move by script, is sent to the new crowd here.
    agent.m_heading = agent.m_has_destination && mesh.set_agent_target(agent.m_crowd_id, agent.m_destination);
    return true;
}

void NavSystem::leave(NavMeshAgent& agent) {
    NavMeshSurface* surface = agent.m_surface.get();
    if (agent.m_crowd_id >= 0 && surface && surface->mesh()) surface->mesh()->remove_agent(agent.m_crowd_id);
    // Cleared even when there is no mesh to tell, so an old id cannot reach a later crowd.
    agent.m_crowd_id = -1;
    agent.m_heading = false;
    agent.m_velocity = {};
}

bool NavSystem::set_destination(NavMeshAgent& agent, const Vec3& target) {
    // The search box around the target grows with the radius.
    if (!settings_usable(agent)) return false;
    NavMeshSurface* surface = surface_for(agent);
    if (!surface) return false;
    NavMesh& mesh = *surface->mesh();
    Vec3 point;
    if (!mesh.nearest_point(target, destination_extents(agent), point)) return false;
    // A live agent that cannot stand on the mesh would never get there.
    if (agent.is_active_and_enabled() && !join(agent)) return false;
    // The destination fields are written only after this last check, so a refusal keeps the old
    // destination. An agent that is off has no id; its point is stored and sent when it joins.
    if (agent.m_crowd_id >= 0 && !mesh.set_agent_target(agent.m_crowd_id, point)) return false;
    agent.m_heading = agent.m_crowd_id >= 0;
    agent.m_destination = point;
    agent.m_has_destination = true;
    return true;
}

double NavSystem::remaining_distance(const NavMeshAgent& agent) const {
    const NavMeshSurface* surface = agent.m_surface.get();
    if (!surface || !surface->mesh()) return Vec3::distance(agent.transform().position(), agent.m_destination);
    const NavMesh& mesh = *surface->mesh();
    if (agent.m_crowd_id >= 0) return mesh.remaining_distance(agent.m_crowd_id, agent.m_destination);
    // An agent outside the crowd is measured by a path from its transform instead.
    return mesh.path_length(agent.transform().position(), agent.m_destination);
}

void NavSystem::prune() {
    std::erase_if(m_surfaces, [](const Ref<NavMeshSurface>& r) { return !r; });
    std::erase_if(m_agents, [](const Ref<NavMeshAgent>& r) { return !r; });
}

void NavSystem::prepare(NavMeshAgent& agent) {
    // Moved by a script since we last placed it: it starts again from there.
    if (agent.m_crowd_id >= 0 && agent.transform().version() != agent.m_written_version) leave(agent);
    // Covers the first join, the retry after a failed one and the return after leave.
    if (!join(agent)) return;
    NavMesh& mesh = *agent.m_surface->mesh();
    const NavAgentParams p = agent.params();
    if (!(p == agent.m_sent)) {
        mesh.set_agent_params(agent.m_crowd_id, p);
        agent.m_sent = p;
    }
}

void NavSystem::frame_end(World& world, double /*unscaled_dt*/) {
    // Game time: a paused game or time scale 0 freezes every agent.
    const double dt = world.time().delta_time();
    if (!(dt > 0)) return;
    prune();
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        if (NavMeshAgent* a = m_agents[i].get(); a && a->is_active_and_enabled()) prepare(*a);
    }
    // Splits long frames: a dt of 2.5 times kMaxStep gives three steps, if the cap allows. The
    // 1e-9 keeps a rounding error just above a whole multiple from adding a step.
    const int steps = std::min(kMaxStepsPerFrame, static_cast<int>(std::ceil(dt / kMaxStep - 1e-9)));
    // Once the step count is capped, the clamp holds each step to kMaxStep and the remaining time
    // is dropped, so agents fall behind rather than take oversized steps.
    const double step = std::min(dt / steps, kMaxStep);
    for (const Ref<NavMeshSurface>& r : m_surfaces) {
        if (!r || !r->mesh()) continue;
        for (int i = 0; i < steps; ++i) r->mesh()->step(step);
    }
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        NavMeshAgent* a = m_agents[i].get();
        if (!a || a->m_crowd_id < 0 || !a->m_surface) continue;
        // Passes the time really simulated, which is less than dt when steps were capped, so
        // turning keeps pace with movement.
        write_back(*a, step * steps);
        check_stop(*a);
    }
}

void NavSystem::write_back(NavMeshAgent& agent, double dt) {
    const NavMesh& mesh = *agent.m_surface->mesh();
    Transform& t = agent.transform();
    agent.m_velocity = mesh.agent_velocity(agent.m_crowd_id);
    t.set_position(mesh.agent_position(agent.m_crowd_id));
    const Vec3 v = agent.m_velocity;
    if (std::hypot(v.x, v.z) > kTurnMinSpeed) {
        const Vec3 f = t.forward();
        const double current = std::atan2(f.x, f.z) * kRadToDeg;
        const double wanted = std::atan2(v.x, v.z) * kRadToDeg;
        // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20.
        // At 120 degrees/s over 0.05 s the clamp below then allows 6 of them.
        const double diff = std::remainder(wanted - current, 360.0);
        const double limit = std::max(0.0, static_cast<double>(agent.angularSpeed)) * dt;
        const double turn = std::clamp(diff, -limit, limit);
        if (turn != 0) t.set_rotation(Quat::angle_axis(turn, Vec3::up()) * t.rotation());
    }
    // Taken after both writes, or the next prepare would mistake this move for a script's and make
    // the agent leave and rejoin.
    agent.m_written_version = t.version();
}

void NavSystem::check_stop(NavMeshAgent& agent) {
    // A stoppingDistance of zero or less leaves the arrival to the crowd.
    if (!agent.m_heading || !(agent.stoppingDistance > 0)) return;
    NavMesh& mesh = *agent.m_surface->mesh();
    if (mesh.remaining_distance(agent.m_crowd_id, agent.m_destination) > agent.stoppingDistance) return;
    mesh.stop_agent(agent.m_crowd_id);
    // Stops once per destination: the agent keeps m_destination, but is not checked again until a
    // target is set anew.
    agent.m_heading = false;
}

}  // namespace engine
