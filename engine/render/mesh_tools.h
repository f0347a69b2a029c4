// MeshTools: the shapes models are built from, made on the CPU so any backend can upload them and
// tests can measure them: bevelled boxes, cylinders and cones (capped or open), lathes (a profile
// revolved about y) and extrusions (an outline in XY pushed along z, its rims optionally bevelled).
// Every shape is centred on the origin and closed where its parameters close it; normals are smooth
// across profile and outline corners flatter than kSmoothDegrees and hard at sharper ones.
// Leans on engine/core's vectors alone.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/mesh_data.h"

namespace engine::mesh_tools {

inline constexpr double kSmoothDegrees = 35;

// A box of the given size whose twelve edges are cut back by bevel metres (0: sharp).
MeshData bevel_box(const Vec3& size, double bevel);
// Upright along y; top_radius differs from radius for a cone or a taper.
MeshData cylinder(double radius, double top_radius, double height, int segments, bool caps);
// profile: (radius, height) points revolved about the y axis; it closes where it meets the axis.
MeshData lathe(const std::vector<Vec2>& profile, int segments);
// outline: a simple polygon in XY (either winding), extruded depth metres along z round z = 0.
MeshData extrude(const std::vector<Vec2>& outline, double depth, double bevel);

// Twice the signed area of a closed polygon (positive when counter-clockwise).
double signed_area2(const std::vector<Vec2>& polygon);

}  // namespace engine::mesh_tools
