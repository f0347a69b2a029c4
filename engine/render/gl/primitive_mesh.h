// PrimitiveMesh: the vertices of the engine's primitive meshes, each 1 m in size round its
// origin and scaled by its object: "box" (a cube), "cylinder" (upright, 1 m across and tall),
// "wheel" (the cylinder lying along x), "plane" (1 x 1 m in XZ at y = 0, facing up) and "ramp"
// (a wedge on the cube's floor rising towards +z). Flat-shaded triangles, no index buffer.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/mesh_data.h"

namespace engine {

class PrimitiveMesh {
public:
    static constexpr std::string_view kNames[] = {"box", "cylinder", "wheel", "plane", "ramp"};

    // Empty for a name that is not a primitive.
    static std::vector<MeshVertex> build(std::string_view name);
};

}  // namespace engine
