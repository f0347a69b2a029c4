// Collider: the base of every shape in the physics world. Colliders on an object and on children
// without a Rigidbody of their own join the nearest Rigidbody on or above them into one body; with
// none above, a collider is static. Object scale applies to the shape. A trigger collider reports
// overlaps instead of pushing back. Fields are read every step, so any write takes effect then.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec3.h"
#include "engine/physics/backend_types.h"
#include "engine/physics/physics_material.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
    CONVOY_COMPONENT(Collider)

public:
    bool isTrigger = false;
    PhysicsMaterial material;
    Vec3 center;  // in the object's own space

    // The Rigidbody this collider moves with (on its object or the nearest above), or nullptr.
    Rigidbody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;

protected:
    void changed();

private:
    friend class PhysicsSceneSync;
    friend class PhysicsSystem;

    // The shape's kind and sizes (times the absolute scale) in the collider's own frame; false
    // when it has no solid shape (a wheel) or cannot make one.
    virtual bool describe(ShapeDesc& out, const Vec3& scale) const = 0;
    // Whether describe() would give `built` (which it gave, and had_shape says if it could) again,
    // its pose aside. Checked every step for every collider, so a kind may answer more cheaply.
    virtual bool still_describes(const ShapeDesc& built, bool had_shape, const Vec3& scale) const;

    int m_id = 0;
};

}  // namespace engine
