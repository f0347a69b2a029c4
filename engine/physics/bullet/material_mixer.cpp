/*
 * Replaces the friction and bounce of a contact point with values combined from the two touching
 * materials. Installing sets one global callback; when Bullet calls it for a point, it measures
 * how fast the surfaces slide, looks up both materials and writes the results into the point.
 */
#include "engine/physics/bullet/material_mixer.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet/shape_tags.h"

namespace engine {
namespace {

// Above this speed across the contact the surfaces slide and use their dynamic friction.
constexpr btScalar kSlideSpeed = 0.1f;

const PhysicsMaterial& material_of(const btCollisionObjectWrapper* w) {
    static const PhysicsMaterial kDefault;
    const void* tag = w->getCollisionShape()->getUserPointer();
    // Inside a compound the wrapper holds the child shape and the object holds the root. An
    // untagged child falls back to the root's tag, then to the default material.
    if (!tag) tag = w->getCollisionObject()->getCollisionShape()->getUserPointer();
    return tag ? static_cast<const ShapeTag*>(tag)->material : kDefault;
}

btVector3 velocity_at(const btCollisionObjectWrapper* w, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(w->getCollisionObject());
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

bool mix(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
         int) {
    const btVector3 point = cp.getPositionWorldOnB();
    const btVector3 relative = velocity_at(a, point) - velocity_at(b, point);
    const btVector3& n = cp.m_normalWorldOnB;
    // Taking out the part along the normal leaves the slide: (0.3, -5, 0) on normal (0, 1, 0)
    // leaves 0.3, above 0.1, so it counts as sliding, while a straight drop leaves 0.
    const bool sliding = (relative - n * relative.dot(n)).length() > kSlideSpeed;
    const PhysicsMaterial& ma = material_of(a);
    const PhysicsMaterial& mb = material_of(b);
    cp.m_combinedFriction = btScalar(PhysicsMaterial::combined_friction(ma, mb, sliding));
    cp.m_combinedRestitution = btScalar(PhysicsMaterial::combined_bounciness(ma, mb));
    return true;
}

}  // namespace

void install_material_mixer() { gContactAddedCallback = &mix; }

}  // namespace engine
