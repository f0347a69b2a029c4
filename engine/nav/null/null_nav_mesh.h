// NullNavMesh: the headless stand-in for a navigation mesh. The whole box counts as walkable and
// agents head straight for their targets at their speed, without obstacles or acceleration.
#pragma once

#include <vector>

#include "engine/nav/nav_mesh.h"

namespace engine {

class NullNavMesh final : public NavMesh {
public:
    NullNavMesh(const Vec3& min, const Vec3& max) : m_min(min), m_max(max) {}

    bool nearest_point(const Vec3& point, const Vec3& half_extents, Vec3& out) const override;
    int add_agent(const Vec3& position, const NavAgentParams& params) override;
    void remove_agent(int id) override;
    void set_agent_params(int id, const NavAgentParams& params) override;
    bool set_agent_target(int id, const Vec3& target) override;
    void stop_agent(int id) override;
    void step(double dt) override;
    Vec3 agent_position(int id) const override;
    Vec3 agent_velocity(int id) const override;
    double remaining_distance(int id, const Vec3& target) const override;
    double path_length(const Vec3& from, const Vec3& to) const override { return Vec3::distance(from, to); }
    int polygon_count() const override { return 0; }

private:
    struct Agent {
        bool active = false;
        bool moving = false;
        NavAgentParams params;
        Vec3 position;
        Vec3 target;
        Vec3 velocity;
    };

    Agent* find(int id);
    const Agent* find(int id) const;

    Vec3 m_min;
    Vec3 m_max;
    std::vector<Agent> m_agents;
};

}  // namespace engine
