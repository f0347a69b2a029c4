/*
 * Describes a plane without any sizes, so object scale has no effect and describing never fails.
 */
#include "engine/physics/ground_collider.h"

#include "engine/core/type_builder.h"

namespace engine {

void GroundCollider::reflect(TypeBuilder<GroundCollider>& t) { t.base<Collider>(); }

bool GroundCollider::describe(ShapeDesc& out, const Vec3& /*scale*/) const {
    out.kind = ShapeKind::Plane;
    return true;
}

}  // namespace engine
