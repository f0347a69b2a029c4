/*
 * Filters a Bullet ray query hit by hit: each hit is traced to its leaf's tag, offered to the
 * caller's predicate and, if accepted, recorded by the base class.
 */
#include "engine/physics/bullet/query_ray.h"

#include "engine/physics/bullet/bullet_shapes.h"
#include "engine/physics/bullet/collision_groups.h"

namespace engine {

// The predicate is held by reference and must outlive the ray test.
QueryRay::QueryRay(const btVector3& from, const btVector3& to, int mask, const std::function<bool(int)>& accept)
    : ClosestRayResultCallback(from, to), m_accept(accept) {
    m_collisionFilterGroup = bullet_groups::kQuery;
    m_collisionFilterMask = mask;
}

btScalar QueryRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) {
    // A compound reports which child it hit in the triangle index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ShapeTag* tag = leaf_tag(*result.m_collisionObject, child);
    // Returning the unchanged fraction keeps the ray's reach, so a refused hit does not hide a
    // farther one.
    if (!tag || !m_accept(tag->collider)) return m_closestHitFraction;
    m_collider = tag->collider;
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
}

}  // namespace engine
