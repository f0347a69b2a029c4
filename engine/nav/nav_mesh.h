// NavMesh: one built navigation mesh and the crowd of agents walking on it, as a backend provides
// it. Agents are small integer ids handed out by add_agent; every call with an unknown id is a no-op.
#pragma once

#include "engine/core/vec3.h"
#include "engine/nav/nav_backend_types.h"

namespace engine {

class NavMesh {
public:
    virtual ~NavMesh() = default;

    // The closest point on the mesh within half_extents of point; false when there is none.
    virtual bool nearest_point(const Vec3& point, const Vec3& half_extents, Vec3& out) const = 0;

    // A new agent at the mesh point nearest position; -1 when the crowd is full or no mesh is near.
    virtual int add_agent(const Vec3& position, const NavAgentParams& params) = 0;
    virtual void remove_agent(int id) = 0;
    virtual void set_agent_params(int id, const NavAgentParams& params) = 0;
    // target is a point on the mesh (from nearest_point).
    virtual bool set_agent_target(int id, const Vec3& target) = 0;
    // Drops the target; the agent slows to a stop at its acceleration.
    virtual void stop_agent(int id) = 0;

    // Moves every agent by dt seconds (dt > 0).
    virtual void step(double dt) = 0;

    virtual Vec3 agent_position(int id) const = 0;
    virtual Vec3 agent_velocity(int id) const = 0;
    // Along the walkable path from the agent to target (a mesh point); the straight distance when
    // no path is known.
    virtual double remaining_distance(int id, const Vec3& target) const = 0;
    // Along the walkable path between two points; the straight distance when no path is found.
    virtual double path_length(const Vec3& from, const Vec3& to) const = 0;

    virtual int polygon_count() const = 0;
};

}  // namespace engine
