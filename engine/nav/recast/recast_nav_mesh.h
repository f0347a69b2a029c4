// RecastNavMesh: a tiled Detour navigation mesh with a query object for paths and a DetourCrowd
// that steers the agents on it.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/status.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class RecastNavMesh final : public NavMesh {
public:
    // Takes ownership of mesh (tiles already added).
    explicit RecastNavMesh(dtNavMesh* mesh, int polygons);
    RecastNavMesh(const RecastNavMesh&) = delete;
    RecastNavMesh& operator=(const RecastNavMesh&) = delete;
    ~RecastNavMesh() override;

    // The query and the crowd; call once before use.
    Status init(float max_agent_radius);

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
    double path_length(const Vec3& from, const Vec3& to) const override;
    int polygon_count() const override { return m_polygons; }

private:
    static constexpr int kMaxAgents = 64;
    static constexpr int kMaxPath = 1024;

    const dtCrowdAgent* agent(int id) const;
    dtPolyRef nearest_poly(const Vec3& point, const Vec3& half_extents, float* nearest) const;
    double straight_length(const float* from, const float* to, const dtPolyRef* path, int count) const;
    static dtCrowdAgentParams crowd_params(const NavAgentParams& params);

    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    dtCrowd* m_crowd = nullptr;
    dtQueryFilter m_filter;
    int m_polygons = 0;
};

}  // namespace engine
