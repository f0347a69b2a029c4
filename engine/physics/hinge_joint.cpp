/*
 * Fills in a hinge description from limits held in degrees, and reports edits of its own fields
 * through the base's changed().
 */
#include "engine/physics/hinge_joint.h"

#include <algorithm>
#include <numbers>

#include "engine/core/type_builder.h"

namespace engine {

void HingeJoint::reflect(TypeBuilder<HingeJoint>& t) {
    t.base<Joint>();
    t.field("useLimits", &HingeJoint::useLimits).on_change(&HingeJoint::changed);
    t.field("limits", &HingeJoint::limits).on_change(&HingeJoint::changed);
}

void HingeJoint::describe(JointDesc& out) const {
    constexpr double kRadians = std::numbers::pi / 180;
    out.kind = JointKind::Hinge;
    out.use_limits = useLimits;
    // Reversed limits are put in order: min 45 and max -45 give about -0.785 and 0.785 radians.
    out.lower = std::min(limits.min, limits.max) * kRadians;
    out.upper = std::max(limits.min, limits.max) * kRadians;
}

}  // namespace engine
