#include "engine/physics/mesh_collider.h"

#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {
namespace {

// Half sizes of each primitive at scale one, and the axis of the round ones: the renderer's 1 m
// primitives, so a collider fits what is drawn.
struct Primitive {
    const char* name;
    ShapeKind kind;
    Vec3 half;
    int axis;
    Vec3 offset;
    bool flat;  // keeps its thickness whatever the scale
};

constexpr double kPlaneThickness = 0.02;

constexpr Primitive kPrimitives[] = {
    {"box", ShapeKind::Box, {0.5, 0.5, 0.5}, 1, {}, false},
    {"cylinder", ShapeKind::Cylinder, {0.5, 0.5, 0.5}, 1, {}, false},
    {"wheel", ShapeKind::Cylinder, {0.5, 0.5, 0.5}, 0, {}, false},
    {"ramp", ShapeKind::Ramp, {0.5, 0.5, 0.5}, 1, {}, false},
    // A thin slab whose top face is the plane, so bodies rest at y = 0.
    {"plane", ShapeKind::Box, {0.5, kPlaneThickness / 2, 0.5}, 1, {0, -kPlaneThickness / 2, 0}, true},
};

const Primitive* find_primitive(const std::string& name) {
    for (const Primitive& p : kPrimitives) {
        if (name == p.name) return &p;
    }
    return nullptr;
}

}  // namespace

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>();
    t.field("mesh", &MeshCollider::mesh).on_change(&MeshCollider::changed);
}

Status MeshCollider::check_fields() const {
    if (find_primitive(mesh)) return Status::ok();
    return Status::error("no primitive mesh \"" + mesh + "\" (box, cylinder, wheel, ramp or plane)");
}

bool MeshCollider::describe(ShapeDesc& out, const Vec3& scale) const {
    const Primitive* p = find_primitive(mesh);
    if (!p) return false;
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    out.kind = p->kind;
    out.axis = p->axis;
    out.half_extents = p->half.scaled(s);
    out.offset = p->offset.scaled(s);
    if (p->flat) {
        out.half_extents.y = p->half.y;
        out.offset.y = p->offset.y;
    }
    return true;
}

}  // namespace engine
