#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size).on_change(&BoxCollider::changed);
}

bool BoxCollider::describe(ShapeDesc& out, const Vec3& scale) const {
    out.kind = ShapeKind::Box;
    const Vec3 edges = size.scaled(scale);
    out.half_extents = Vec3{std::fabs(edges.x), std::fabs(edges.y), std::fabs(edges.z)} / 2;
    return true;
}

}  // namespace engine
