// HingeJoint: the two bodies turn about axis through anchor only, within limits when useLimits is set.
#pragma once

#include "engine/physics/joint.h"
#include "engine/physics/joint_limits.h"

namespace engine {

class HingeJoint final : public Joint {
    CONVOY_COMPONENT(HingeJoint)

public:
    bool useLimits = false;
    JointLimits limits;

private:
    void describe(JointDesc& out) const override;
};

}  // namespace engine
