// VehicleRaycaster: the ray a raycast wheel casts down its suspension. Bullet's default one hits
// trigger volumes and the vehicle's own body; this one sees only solid colliders of other objects.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class VehicleRaycaster final : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : m_world(world), m_chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& m_world;
    const btCollisionObject& m_chassis;
};

}  // namespace engine
