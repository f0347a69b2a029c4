/*
 * Answers path and position queries on a Detour mesh and steers a crowd of agents over it. Points
 * from callers are first snapped to a polygon by nearest_poly(), because Detour works from polygon
 * references and not from bare positions. init() creates the query and the crowd, which the other
 * methods use without a null check, so it must succeed first. Agents are addressed by id; one that
 * is out of range or inactive is ignored or reads as zero. Lengths come from the agent's own
 * corridor if it fits the question, otherwise from a new path search, with the straight line as
 * the last resort.
 */
#include "engine/nav/recast/recast_nav_mesh.h"

#include <cmath>
#include <vector>

#include <DetourCommon.h>

namespace engine {
namespace {

void to_floats(const Vec3& v, float* out) {
    out[0] = static_cast<float>(v.x);
    out[1] = static_cast<float>(v.y);
    out[2] = static_cast<float>(v.z);
}

Vec3 from_floats(const float* v) { return {v[0], v[1], v[2]}; }

// How far from a point to look for the mesh under it.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};

}  // namespace

RecastNavMesh::RecastNavMesh(dtNavMesh* mesh, int polygons) : m_mesh(mesh), m_polygons(polygons) {}

// The crowd and the query point into the mesh, so the mesh is freed last. Detour's free functions
// accept null, which covers a failed or skipped init().
RecastNavMesh::~RecastNavMesh() {
    dtFreeCrowd(m_crowd);
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
}

Status RecastNavMesh::init(float max_agent_radius) {
    m_query = dtAllocNavMeshQuery();
    if (!m_query || dtStatusFailed(m_query->init(m_mesh, 4096))) {
        return Status::error("Detour could not set up path queries");
    }
    m_crowd = dtAllocCrowd();
    if (!m_crowd || !m_crowd->init(kMaxAgents, max_agent_radius, m_mesh)) {
        return Status::error("DetourCrowd could not start");
    }
    return Status::ok();
}

dtCrowdAgentParams RecastNavMesh::crowd_params(const NavAgentParams& in) {
    dtCrowdAgentParams p{};
    // A zero or negative size becomes a centimetre, since the ranges below scale with the radius:
    // 0.5 m gives 6 m for neighbours and 15 m for path shortcuts.
    p.radius = in.radius > 0 ? in.radius : 0.01f;
    p.height = in.height > 0 ? in.height : 0.01f;
    p.maxAcceleration = in.acceleration > 0 ? in.acceleration : 0;
    p.maxSpeed = in.speed > 0 ? in.speed : 0;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Avoidance samples velocities up to the top speed; a stopped agent has nothing to sample.
    if (p.maxSpeed > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// The crowd reuses its slots, so an id is good only while its slot is active; callers take null as
// no such agent.
const dtCrowdAgent* RecastNavMesh::agent(int id) const {
    if (id < 0 || id >= m_crowd->getAgentCount()) return nullptr;
    const dtCrowdAgent* a = m_crowd->getAgent(id);
    return a && a->active ? a : nullptr;
}

// Returns 0 both when the query fails and when no polygon lies in the box; nearest must not be
// read then.
dtPolyRef RecastNavMesh::nearest_poly(const Vec3& point, const Vec3& half_extents, float* nearest) const {
    float p[3];
    float ext[3];
    to_floats(point, p);
    to_floats(half_extents, ext);
    dtPolyRef ref = 0;
    if (dtStatusFailed(m_query->findNearestPoly(p, ext, &m_filter, &ref, nearest))) return 0;
    return ref;
}

bool RecastNavMesh::nearest_point(const Vec3& point, const Vec3& half_extents, Vec3& out) const {
    float nearest[3];
    if (!nearest_poly(point, half_extents, nearest)) return false;
    out = from_floats(nearest);
    return true;
}

// Gives -1 when no mesh is near or when all kMaxAgents slots are taken.
int RecastNavMesh::add_agent(const Vec3& position, const NavAgentParams& params) {
    float nearest[3];
    if (!nearest_poly(position, {kSnapExtents[0], kSnapExtents[1], kSnapExtents[2]}, nearest)) return -1;
    const dtCrowdAgentParams p = crowd_params(params);
    return m_crowd->addAgent(nearest, &p);
}

void RecastNavMesh::remove_agent(int id) {
    if (agent(id)) m_crowd->removeAgent(id);
}

void RecastNavMesh::set_agent_params(int id, const NavAgentParams& params) {
    if (!agent(id)) return;
    const dtCrowdAgentParams p = crowd_params(params);
    m_crowd->updateAgentParameters(id, &p);
}

bool RecastNavMesh::set_agent_target(int id, const Vec3& target) {
    if (!agent(id)) return false;
    float nearest[3];
    const dtPolyRef ref = nearest_poly(target, {kSnapExtents[0], kSnapExtents[1], kSnapExtents[2]}, nearest);
    if (!ref) return false;
    return m_crowd->requestMoveTarget(id, ref, nearest);
}

void RecastNavMesh::stop_agent(int id) {
    if (agent(id)) m_crowd->resetMoveTarget(id);
}

void RecastNavMesh::step(double dt) { m_crowd->update(static_cast<float>(dt), nullptr); }

Vec3 RecastNavMesh::agent_position(int id) const {
    const dtCrowdAgent* a = agent(id);
    return a ? from_floats(a->npos) : Vec3{};
}

Vec3 RecastNavMesh::agent_velocity(int id) const {
    const dtCrowdAgent* a = agent(id);
    return a ? from_floats(a->vel) : Vec3{};
}

// Sums the legs between the corners of the path once it is pulled taut through its polygons, and
// returns the direct distance if there are no corners.
double RecastNavMesh::straight_length(const float* from, const float* to, const dtPolyRef* path, int count) const {
    std::vector<float> points(static_cast<std::size_t>(kMaxPath) * 3);
    int n = 0;
    if (dtStatusFailed(m_query->findStraightPath(from, to, path, count, points.data(), nullptr, nullptr, &n,
                                                 kMaxPath)) ||
        n == 0) {
        return Vec3::distance(from_floats(from), from_floats(to));
    }
    double length = 0;
    for (int i = 1; i < n; ++i) length += Vec3::distance(from_floats(&points[(i - 1) * 3]), from_floats(&points[i * 3]));
    return length;
}

double RecastNavMesh::remaining_distance(int id, const Vec3& target) const {
    const dtCrowdAgent* a = agent(id);
    if (!a) return 0;
    float goal[3];
    to_floats(target, goal);
    // The corridor already holds the path once DetourCrowd has planned it.
    const dtPathCorridor& c = a->corridor;
    // The corridor is reused only if it is complete and ends within a millimetre of target (1e-6
    // is the distance squared). A target off the mesh differs from the snapped end of the
    // corridor, so it gets a new search.
    if (a->targetState == DT_CROWDAGENT_TARGET_VALID && c.getPathCount() > 0 && !a->partial &&
        dtVdistSqr(c.getTarget(), goal) < 1e-6f) {
        return straight_length(a->npos, c.getTarget(), c.getPath(), c.getPathCount());
    }
    return path_length(from_floats(a->npos), target);
}

double RecastNavMesh::path_length(const Vec3& from, const Vec3& to) const {
    const Vec3 ext{kSnapExtents[0], kSnapExtents[1], kSnapExtents[2]};
    float start[3];
    float end[3];
    const dtPolyRef start_ref = nearest_poly(from, ext, start);
    const dtPolyRef end_ref = nearest_poly(to, ext, end);
    if (!start_ref || !end_ref) return Vec3::distance(from, to);
    // A goal that cannot be reached still gives a path, to the polygon found nearest to it, and
    // the length is then measured to the end of that path.
    std::vector<dtPolyRef> path(kMaxPath);
    int count = 0;
    if (dtStatusFailed(m_query->findPath(start_ref, end_ref, start, end, &m_filter, path.data(), &count, kMaxPath)) ||
        count == 0) {
        return Vec3::distance(from, to);
    }
    return straight_length(start, end, path.data(), count);
}

}  // namespace engine
