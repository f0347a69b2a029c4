/*
 * Marks a joint description as Ball and reflects nothing beyond the Joint base.
 */
#include "engine/physics/ball_joint.h"

#include "engine/core/type_builder.h"

namespace engine {

void BallJoint::reflect(TypeBuilder<BallJoint>& t) { t.base<Joint>(); }

void BallJoint::describe(JointDesc& out) const { out.kind = JointKind::Ball; }

}  // namespace engine
