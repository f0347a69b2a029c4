// BoxCollider: a box of size (edge lengths, metres) around the collider's center.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
    CONVOY_COMPONENT(BoxCollider)

public:
    Vec3 size = Vec3::one();

private:
    bool describe(ShapeDesc& out, const Vec3& scale) const override;
    bool still_describes(const ShapeDesc& built, bool had_shape, const Vec3& scale) const override;
    Vec3 half_extents(const Vec3& scale) const;
};

}  // namespace engine
