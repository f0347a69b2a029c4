// Bullet shapes from ShapeDesc, each tagged with its collider, and the helper that finds the
// collider behind a leaf of a (possibly compound) collision object.
#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/backend_types.h"
#include "engine/physics/bullet/shape_tags.h"

class btCollisionObject;

namespace engine {

// A leaf shape and the tag its user pointer points at.
struct LeafShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<ShapeTag> tag;
};

LeafShape make_leaf(const ShapeDesc& desc);

// The tag of the leaf: child `index` of a compound, or the object's own shape; nullptr if none.
const ShapeTag* leaf_tag(const btCollisionObject& object, int index);

}  // namespace engine
