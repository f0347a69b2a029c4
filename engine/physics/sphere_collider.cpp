/*
 * Describes a ball to the backend by its radius and the object's scale. A radius of 0.5 under
 * scale (1, 2, 3) gives 1.5, and a negative radius counts as positive.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius).on_change(&SphereCollider::changed);
}

bool SphereCollider::describe(ShapeDesc& out, const Vec3& scale) const {
    out.kind = ShapeKind::Sphere;
    out.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    return true;
}

}  // namespace engine
