/*
 * Finds what a wheel stands on by casting a ray that ignores the chassis and filling Bullet's
 * result from the closest hit. On a miss, or when that hit is not a rigid body with contact
 * response, it returns null and leaves the result untouched.
 */
#include "engine/physics/bullet/vehicle_raycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet/collision_groups.h"

namespace engine {
namespace {

struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& skip)
        : ClosestRayResultCallback(from, to), m_skip(skip) {
        m_collisionFilterGroup = bullet_groups::kQuery;
        m_collisionFilterMask = bullet_groups::kSolids;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The chassis is dropped before its shape is tested, so it cannot become the closest hit
        // and mask the ground.
        if (proxy->m_clientObject == &m_skip) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& m_skip;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, m_chassis);
    m_world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    // The fraction runs from 0 at the start to 1 at the end: 0.5 on a ray of 0.8 means 0.4 along
    // it.
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
}

}  // namespace engine
