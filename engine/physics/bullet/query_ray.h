// QueryRay: the nearest ray hit whose collider the caller accepts (enabled, on an active object),
// passing over the others, with the collider's id.
#pragma once

#include <functional>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

class QueryRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    QueryRay(const btVector3& from, const btVector3& to, int mask, const std::function<bool(int)>& accept);

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override;

    int collider() const { return m_collider; }

private:
    const std::function<bool(int)>& m_accept;
    int m_collider = -1;
};

}  // namespace engine
