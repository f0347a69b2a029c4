// JointLimits: the turning range of a hinge, in degrees from where it was made.
#pragma once

#include "engine/core/field_types.h"

namespace engine {

struct JointLimits {
    static constexpr const char* type_name = "JointLimits";

    float min = -45;
    float max = 45;

    static void reflect(StructBuilder<JointLimits>& b);
    bool operator==(const JointLimits&) const = default;
};

}  // namespace engine
