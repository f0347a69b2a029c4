// MeshData: a mesh on the CPU, as the mesh tools make it and a backend uploads it: loose triangles
// (three vertices each, no index buffer), each vertex with its position, normal and texture
// coordinates; cross(b - a, c - a) of a triangle points out of the solid.
#pragma once

#include <vector>

namespace engine {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

using MeshData = std::vector<MeshVertex>;

}  // namespace engine
