/*
 * Registers both ends by name, without checking that min is below max.
 */
#include "engine/physics/joint_limits.h"

namespace engine {

void JointLimits::reflect(StructBuilder<JointLimits>& b) {
    b.field("min", &JointLimits::min);
    b.field("max", &JointLimits::max);
}

}  // namespace engine
