// SphereCollider: a ball of radius around the collider's center; the largest scale axis sizes it.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
    CONVOY_COMPONENT(SphereCollider)

public:
    float radius = 0.5f;

private:
    bool describe(ShapeDesc& out, const Vec3& scale) const override;
};

}  // namespace engine
