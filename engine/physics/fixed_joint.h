// FixedJoint: the two bodies keep the place and turn they had to each other when it was made.
#pragma once

#include "engine/physics/joint.h"

namespace engine {

class FixedJoint final : public Joint {
    CONVOY_COMPONENT(FixedJoint)

private:
    void describe(JointDesc& out) const override;
};

}  // namespace engine
