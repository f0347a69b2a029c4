/*
 * Turns the capsule's fields and a scale into a shape description, and ties edits of those fields
 * to the collider's change handler.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius).on_change(&CapsuleCollider::changed);
    t.field("height", &CapsuleCollider::height).on_change(&CapsuleCollider::changed);
    t.field("direction", &CapsuleCollider::direction).on_change(&CapsuleCollider::changed);
}

Status CapsuleCollider::check_fields() const {
    if (direction < 0 || direction > 2) return Status::error("direction is 0 (x), 1 (y) or 2 (z)");
    return Status::ok();
}

bool CapsuleCollider::describe(ShapeDesc& out, const Vec3& scale) const {
    // The clamp keeps the array index valid even for a direction check_fields() refuses.
    const int axis = std::clamp(direction, 0, 2);
    const double along[3] = {scale.x, scale.y, scale.z};
    const double across = std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]);
    out.kind = ShapeKind::Capsule;
    out.axis = axis;
    out.radius = std::fabs(radius) * across;
    // Height includes both caps, so it cannot drop below the diameter. Radius 0.5 and height 2
    // along y at scale (3, 1, 1) give radius 1.5 and height 3.
    out.height = std::max(std::fabs(height) * along[axis], 2 * out.radius);
    return true;
}

}  // namespace engine
