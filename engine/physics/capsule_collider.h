// CapsuleCollider: a cylinder with round caps along direction (0 x, 1 y, 2 z); height is end to end,
// caps included, and never less than the two caps.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    CONVOY_COMPONENT(CapsuleCollider)

public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    Status check_fields() const override;

private:
    bool describe(ShapeDesc& out, const Vec3& scale) const override;
};

}  // namespace engine
