// The plain records passed between the navigation facade and its backends: what to build a mesh
// from, how, what came of it, and how an agent moves.
#pragma once

#include <vector>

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

struct NavBuildStats {
    int polygons = 0;
    int tiles = 0;
    int triangles = 0;  // source triangles handed to the backend
    double build_ms = 0;
};

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;

    bool operator==(const NavAgentParams&) const = default;
};

}  // namespace engine
