// PatrolMover: moves the kinematic box it sits on back and forth along its lane, one pose per
// physics step, the same poses the bare-Bullet run gives its patrols.
#pragma once

#include "engine/core/component.h"
#include "engine/core/vec3.h"

namespace peer {

class PatrolMover final : public engine::Component {
    CONVOY_COMPONENT(PatrolMover)

public:
    engine::Vec3 centre;
    engine::Vec3 lane{0, 0, 1};

    void fixed_update() override;

private:
    long m_steps = 0;
};

}  // namespace peer
