/*
 * Appends triangles to flat arrays and checks build settings and agent parameters against
 * nav_limits. Each check returns at its first failing value, with a message for the caller. The
 * build check needs its order: it first proves the box and cell sizes finite and above zero, then
 * divides by the cells to bound the counts that come out.
 */
#include "engine/nav/nav_backend_types.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Written as "not within" so NaN is refused too.
bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

std::string range(const char* what, double lo, double hi) {
    std::ostringstream out;
    out << what << " must be between " << lo << " and " << hi;
    return out.str();
}

std::string at_most(const char* what, double limit, double got) {
    std::ostringstream out;
    out << what << " comes to " << got << ", more than " << limit;
    return out.str();
}

}  // namespace

// Adds three new vertices per call, even where a corner repeats a stored one. The first call gives
// indices 0, 1, 2; the next finds 9 floats, so first is 3 and it adds 3, 4, 5. The order a, b, c
// is kept because it decides which way the triangle faces.
void NavGeometry::add_triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (const Vec3* v : {&a, &b, &c}) {
        vertices.push_back(static_cast<float>(v->x));
        vertices.push_back(static_cast<float>(v->y));
        vertices.push_back(static_cast<float>(v->z));
    }
    for (int i = 0; i < 3; ++i) triangles.push_back(first + i);
}

Status check_build_settings(const NavBuildSettings& s) {
    using namespace nav_limits;
    // An infinite or NaN corner makes the centre infinite or NaN too, so past this loop both
    // corners are finite.
    const Vec3 centre = (s.min + s.max) / 2;
    for (double c : {centre.x, centre.y, centre.z}) {
        if (!within(c, -kMaxCoordinate, kMaxCoordinate)) {
            return Status::error(range("the surface's position on every axis", -kMaxCoordinate, kMaxCoordinate));
        }
    }
    const Vec3 size = s.max - s.min;
    if (!(size.x > 0) || !(size.y > 0) || !(size.z > 0)) return Status::error("size must be above 0 on every axis");
    if (size.x > kMaxExtent || size.y > kMaxExtent || size.z > kMaxExtent) {
        return Status::error(range("size on every axis", 0, kMaxExtent));
    }
    if (!within(s.cell_size, kMinCell, kMaxCell)) return Status::error(range("cellSize", kMinCell, kMaxCell));
    if (!within(s.cell_height, kMinCell, kMaxCell)) return Status::error(range("cellHeight", kMinCell, kMaxCell));
    if (!within(s.agent_radius, 0, kMaxAgentSize)) return Status::error(range("agentRadius", 0, kMaxAgentSize));
    if (!within(s.agent_height, 0, kMaxAgentSize) || !(s.agent_height > 0)) {
        return Status::error(range("agentHeight", 0, kMaxAgentSize) + ", above 0");
    }
    if (!within(s.agent_max_climb, 0, kMaxAgentSize)) return Status::error(range("agentMaxClimb", 0, kMaxAgentSize));
    if (!(s.agent_max_slope > 0 && s.agent_max_slope < 90)) {
        return Status::error("agentMaxSlope must be between 0 and 90 degrees");
    }

    // Values within their own ranges can still give too many cells: 50000 m over 0.5 m is 100000,
    // past 65536. A part cell counts as whole, so 10.2 m over 0.5 m is 21.
    const double across = std::ceil(std::max(size.x, size.z) / s.cell_size);
    if (across > kMaxCellsAcross) return Status::error(at_most("size over cellSize", kMaxCellsAcross, across));
    const double layers = std::ceil(size.y / s.cell_height);
    if (layers > kMaxLayers) return Status::error(at_most("size.y over cellHeight", kMaxLayers, layers));
    const double radius = std::ceil(s.agent_radius / s.cell_size);
    if (radius > kMaxRadiusCells) return Status::error(at_most("agentRadius over cellSize", kMaxRadiusCells, radius));
    // Height and climb share one limit, so the larger decides: 2 m and 0.4 m over 0.25 m give 8.
    const double tall = std::ceil(std::max(s.agent_height, s.agent_max_climb) / s.cell_height);
    if (tall > kMaxHeightCells) {
        return Status::error(at_most("agentHeight or agentMaxClimb over cellHeight", kMaxHeightCells, tall));
    }
    return Status::ok();
}

Status check_agent_params(const NavAgentParams& p) {
    using namespace nav_limits;
    // within() lets 0 through, so the second test shuts it out; speed and acceleration may be 0.
    if (!within(p.radius, 0, kMaxAgentRadius) || !(p.radius > 0)) {
        return Status::error(range("radius", 0, kMaxAgentRadius) + ", above 0");
    }
    if (!within(p.height, 0, kMaxAgentHeight) || !(p.height > 0)) {
        return Status::error(range("height", 0, kMaxAgentHeight) + ", above 0");
    }
    if (!within(p.speed, 0, kMaxAgentSpeed)) return Status::error(range("speed", 0, kMaxAgentSpeed));
    if (!within(p.acceleration, 0, kMaxAgentAcceleration)) {
        return Status::error(range("acceleration", 0, kMaxAgentAcceleration));
    }
    return Status::ok();
}

}  // namespace engine
