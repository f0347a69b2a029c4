/*
 * Builds Bullet collision shapes from shape descriptions and links each one to its collider and
 * material. make_leaf picks a builder by kind and stores the tag's address in the shape's user
 * pointer; leaf_tag reads it back from a collision object, going through the compound's child
 * where there is one. The pointer owns nothing, so the tag has to live as long as the shape is in
 * use.
 */
#include "engine/physics/bullet/bullet_shapes.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include "engine/physics/bullet/bullet_convert.h"

namespace engine {
namespace {

// Bullet rounds shapes by a margin; thin or small shapes get a smaller one so they keep their size.
constexpr btScalar kMargin = 0.04f;
constexpr btScalar kHullMargin = 0.005f;
constexpr double kTiny = 0.001;

// Raises each component to at least 0.001, so (1, 0, 2) becomes (1, 0.001, 2) and no shape is flat
// or inverted.
btVector3 at_least(const Vec3& v) { return to_bt({std::max(v.x, kTiny), std::max(v.y, kTiny), std::max(v.z, kTiny)}); }

// A quarter of the thinnest half extent, capped at kMargin: 0.1 gives 0.025, and 0.16 or more
// gives 0.04.
btScalar margin_for(const btVector3& half) { return std::min(kMargin, half.minAxis() * btScalar(0.25)); }

std::unique_ptr<btCollisionShape> make_box(const Vec3& half_extents) {
    const btVector3 half = at_least(half_extents);
    const btScalar margin = margin_for(half);
    // btBoxShape keeps the margin inside its half extents.
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(margin);
    return box;
}

std::unique_ptr<btCollisionShape> make_cylinder(const Vec3& half_extents, int axis) {
    const btVector3 half = at_least(half_extents);
    std::unique_ptr<btCylinderShape> c;
    // Any axis other than 0 or 2 means Y, the axis of Bullet's plain cylinder.
    if (axis == 0) c = std::make_unique<btCylinderShapeX>(half);
    else if (axis == 2) c = std::make_unique<btCylinderShapeZ>(half);
    else c = std::make_unique<btCylinderShape>(half);
    c->setMargin(margin_for(half));
    return c;
}

// Height includes both caps: height 2 with radius 0.5 leaves a straight part of 1. A height below
// the diameter leaves 0, which is a sphere.
std::unique_ptr<btCollisionShape> make_capsule(double radius, double height, int axis) {
    const btScalar r = btScalar(std::max(radius, kTiny));
    // Bullet's height is the straight part between the caps.
    const btScalar straight = btScalar(std::max(height - 2 * radius, 0.0));
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

// A wedge on the box's floor rising towards +z.
std::unique_ptr<btCollisionShape> make_ramp(const Vec3& half_extents) {
    const btVector3 h = at_least(half_extents);
    auto hull = std::make_unique<btConvexHullShape>();
    // Each end contributes a triangle: low back, low front and high front corner.
    for (btScalar x : {-h.x(), h.x()}) {
        hull->addPoint(btVector3(x, -h.y(), -h.z()), false);
        hull->addPoint(btVector3(x, -h.y(), h.z()), false);
        hull->addPoint(btVector3(x, h.y(), h.z()), false);
    }
    // Passing false above skips the bounds update per point, so it has to run once after the last.
    hull->recalcLocalAabb();
    // Unlike a box's margin, a hull's lies outside its points, so it slightly enlarges the ramp.
    hull->setMargin(kHullMargin);
    return hull;
}

std::unique_ptr<btCollisionShape> make_shape(const ShapeDesc& d) {
    switch (d.kind) {
        case ShapeKind::Box: return make_box(d.half_extents);
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(btScalar(std::max(d.radius, kTiny)));
        case ShapeKind::Capsule: return make_capsule(d.radius, d.height, d.axis);
        case ShapeKind::Cylinder: return make_cylinder(d.half_extents, d.axis);
        case ShapeKind::Ramp: return make_ramp(d.half_extents);
        // Ignores the sizes: an endless plane through the local origin, facing +y.
        case ShapeKind::Plane: return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(0));
    }
    // Reached only when kind matches no case.
    return make_box(d.half_extents);
}

}  // namespace

LeafShape make_leaf(const ShapeDesc& desc) {
    LeafShape leaf{make_shape(desc), std::make_unique<ShapeTag>(ShapeTag{desc.collider, desc.material})};
    // The tag is on the heap, so this address stays valid when the LeafShape is moved.
    leaf.shape->setUserPointer(leaf.tag.get());
    return leaf;
}

// The index matters only for compounds, where one out of range gives nullptr. The cast relies on
// user pointers having been set by make_leaf.
const ShapeTag* leaf_tag(const btCollisionObject& object, int index) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape) return nullptr;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(index);
    }
    return static_cast<const ShapeTag*>(shape->getUserPointer());
}

}  // namespace engine
