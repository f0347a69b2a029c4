// BarrierArm: swings a barrier gate's arm on its pivot through the gate animator's states: down
// across the road, rising on "Raise", up, lowering on "Lower". Sits on the pivot with the Animator.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

class BarrierArm : public engine::Component {
    CONVOY_COMPONENT(BarrierArm)

public:
    static constexpr double kRaised = 80;  // degrees above the road

    void start() override;
    void update() override;
    // The arm's angle for a state of the gate's animator at a normalized time.
    static double angle_for(const std::string& state, double normalized_time);

private:
    double m_yaw = 0;
    engine::Ref<engine::Animator> m_anim;
};
