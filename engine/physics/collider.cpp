/*
 * Reflected field changes, enabling and disabling all lead to PhysicsSystem::notify, so a collider
 * never touches the backend itself.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger).on_change(&Collider::changed);
    t.field("material", &Collider::material).on_change(&Collider::changed);
    t.field("center", &Collider::center).on_change(&Collider::changed);
}

Rigidbody* Collider::attached_rigidbody() const { return game_object().get_component_in_parent<Rigidbody>(); }

void Collider::changed() { PhysicsSystem::notify(*this); }

// Describes the shape afresh and compares it with the built one. Collider id and pose are copied
// from `built`, so they cannot cause a difference; the material is read anew, so a changed
// material does. A collider that had no shape and still has none counts as unchanged.
bool Collider::still_describes(const ShapeDesc& built, bool had_shape, const Vec3& scale) const {
    ShapeDesc fresh;
    fresh.collider = built.collider;
    fresh.material = material;
    const bool has = describe(fresh, scale);
    if (has != had_shape) return false;
    if (!has) return true;
    fresh.position = built.position;
    fresh.rotation = built.rotation;
    return fresh == built;
}

void Collider::on_enable() { PhysicsSystem::notify(*this); }

void Collider::on_disable() { PhysicsSystem::notify(*this); }

}  // namespace engine
