#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size).on_change(&BoxCollider::changed);
}

Vec3 BoxCollider::half_extents(const Vec3& scale) const {
    const Vec3 edges = size.scaled(scale);
    return Vec3{std::fabs(edges.x), std::fabs(edges.y), std::fabs(edges.z)} / 2;
}

bool BoxCollider::describe(ShapeDesc& out, const Vec3& scale) const {
    out.kind = ShapeKind::Box;
    out.half_extents = half_extents(scale);
    return true;
}

// A box's description is its kind, its half extents and its surface; the rest stays as made.
bool BoxCollider::still_describes(const ShapeDesc& built, bool had_shape, const Vec3& scale) const {
    return had_shape && built.kind == ShapeKind::Box && built.material == material &&
           built.half_extents == half_extents(scale);
}

}  // namespace engine
