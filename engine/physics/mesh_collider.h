// MeshCollider: one of the engine's primitive meshes as a convex shape, sized by object scale:
// "box" (1 m cube), "cylinder" (radius 0.5, height 2, along y), "wheel" (radius 0.5, 0.25 wide,
// along x), "ramp" (1 m wedge rising towards +z) and "plane" (a flat 10 m square at y = 0).
// Convex shapes serve static and moving bodies alike, so no separate convex flag is needed.
#pragma once

#include <string>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
    CONVOY_COMPONENT(MeshCollider)

public:
    std::string mesh = "box";

    Status check_fields() const override;

private:
    bool describe(ShapeDesc& out, const Vec3& scale) const override;
};

}  // namespace engine
