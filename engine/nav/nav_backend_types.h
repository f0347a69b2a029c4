// The plain records passed between the navigation facade and its backends: what to build a mesh
// from, how, what came of it, and how an agent moves.
#pragma once

#include <vector>

#include "engine/core/status.h"
#include "engine/core/vec3.h"

namespace engine {

// Triangles in world space; every triangle faces outward from its solid (floors face +Y).
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle

    void add_triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    int triangle_count() const { return static_cast<int>(triangles.size() / 3); }
};

struct NavBuildSettings {
    Vec3 min;  // the world box to build within
    Vec3 max;
    float cell_size = 0.5f;
    float cell_height = 0.2f;
    float agent_radius = 0.6f;
    float agent_height = 2.0f;
    float agent_max_climb = 0.4f;
    float agent_max_slope = 45.0f;  // degrees
};

// Generous bounds on a build, far beyond any level: past them the grid's integer counts overflow
// or the memory a build asks for is absurd.
namespace nav_limits {
inline constexpr double kMaxCoordinate = 1e6;   // m, the centre of the box on any axis
inline constexpr double kMaxExtent = 50000;     // m, the box along any axis
inline constexpr double kMinCell = 0.01;        // m, cell size and cell height
inline constexpr double kMaxCell = 100;         // m
inline constexpr double kMaxAgentSize = 100;    // m, the agent radius, height and climb it is built for
inline constexpr double kMaxCellsAcross = 65536;  // cells along x or z
inline constexpr double kMaxLayers = 8191;        // cell heights the box spans (span heights are 13 bits)
inline constexpr double kMaxRadiusCells = 127;    // agent radius over cell size (erosion counts in a byte)
inline constexpr double kMaxHeightCells = 255;    // agent height or climb over cell height (a byte)
}  // namespace nav_limits

// Whether settings are all finite and within nav_limits, with the derived cell counts; the message
// names the NavMeshSurface field at fault.
Status check_build_settings(const NavBuildSettings& settings);

struct NavBuildStats {
    int polygons = 0;
    int tiles = 0;
    int triangles = 0;  // source triangles handed to the backend
    double build_ms = 0;
    bool baked = false;  // loaded from a bake made ahead of play, not built
};

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;

    bool operator==(const NavAgentParams&) const = default;
};

// Bounds on what an agent hands the crowd: a huge radius makes every neighbour query span
// millions of grid cells, and non-finite values spread NaN through the crowd.
namespace nav_limits {
inline constexpr double kMaxAgentRadius = 50;  // m
inline constexpr double kMaxAgentHeight = 100;  // m
inline constexpr double kMaxAgentSpeed = 1000;  // m/s
inline constexpr double kMaxAgentAcceleration = 10000;  // m/s²
}  // namespace nav_limits

// Whether params are finite and within nav_limits; the message names the NavMeshAgent field.
Status check_agent_params(const NavAgentParams& params);

}  // namespace engine
