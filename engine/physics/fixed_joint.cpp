/*
 * Adds only the joint kind to the description, having no fields or limits of its own.
 */
#include "engine/physics/fixed_joint.h"

#include "engine/core/type_builder.h"

namespace engine {

void FixedJoint::reflect(TypeBuilder<FixedJoint>& t) { t.base<Joint>(); }

void FixedJoint::describe(JointDesc& out) const { out.kind = JointKind::Fixed; }

}  // namespace engine
