// BallJoint: the two bodies share the anchor point and turn freely about it (a trailer's hitch).
#pragma once

#include "engine/physics/joint.h"

namespace engine {

class BallJoint final : public Joint {
    CONVOY_COMPONENT(BallJoint)

private:
    void describe(JointDesc& out) const override;
};

}  // namespace engine
