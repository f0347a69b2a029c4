/*
 * Receives the contact points Bullet finds between the trigger and another object and turns the
 * touching ones into id pairs in the caller's list.
 */
#include "engine/physics/bullet/overlap_probe.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/bullet/shape_tags.h"

namespace engine {

btScalar OverlapProbe::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                       const btCollisionObjectWrapper* b, int, int) {
    // Points at a positive distance are near misses.
    if (point.getDistance() > 0) return 0;
    // The trigger can arrive on either side, so it is told apart by address.
    const btCollisionObjectWrapper* other = a->getCollisionObject() == &m_trigger ? b : a;
    const auto* tag = static_cast<const ShapeTag*>(other->getCollisionShape()->getUserPointer());
    if (!tag || tag->collider == m_id) return 0;
    // Two touching points on one leaf append the same pair twice.
    m_out.emplace_back(std::min(m_id, tag->collider), std::max(m_id, tag->collider));
    return 0;
}

}  // namespace engine
