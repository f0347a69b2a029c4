/*
 * Passes reflected field changes, enabling and disabling on to PhysicsSystem::notify. Derived
 * kinds take in these fields through t.base<Joint>() and reuse changed() for their own, so an edit
 * to either takes the same path.
 */
#include "engine/physics/joint.h"

#include "engine/core/type_builder.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Joint::reflect(TypeBuilder<Joint>& t) {
    t.field("connectedBody", &Joint::connectedBody).on_change(&Joint::changed);
    t.field("anchor", &Joint::anchor).on_change(&Joint::changed);
    t.field("axis", &Joint::axis).on_change(&Joint::changed);
    t.field("enableCollision", &Joint::enableCollision).on_change(&Joint::changed);
}

void Joint::changed() { PhysicsSystem::notify(*this); }

void Joint::on_enable() { PhysicsSystem::notify(*this); }

void Joint::on_disable() { PhysicsSystem::notify(*this); }

}  // namespace engine
