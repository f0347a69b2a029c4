// Joint: ties the Rigidbody on its object to connectedBody (or to the world when that is empty) at
// anchor, a point in this object's space; the connected body's end is fixed where the anchor lies
// when the joint is first made. The kinds (HingeJoint, BallJoint, FixedJoint) differ in what they
// let turn. A trailer on a joint sways and rolls at low damping: give its Rigidbody a raised
// angularDrag and its wheels a firm damper.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vec3.h"
#include "engine/physics/backend_types.h"

namespace engine {

class Rigidbody;

class Joint : public Component {
    CONVOY_COMPONENT(Joint)

public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor;
    Vec3 axis{1, 0, 0};  // in this object's space (the hinge's axis)
    bool enableCollision = false;

    void on_enable() override;
    void on_disable() override;

protected:
    void changed();

private:
    friend class PhysicsSceneSync;
    friend class PhysicsSystem;

    // The kind and its limits; PhysicsSystem fills in the bodies and frames.
    virtual void describe(JointDesc& out) const = 0;

    int m_id = 0;
};

}  // namespace engine
