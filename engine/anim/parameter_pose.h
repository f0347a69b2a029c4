// ParameterPose: shows one Animator parameter on a part of a model built from primitives: the
// part's rest pose (its transform when the component starts) plus the parameter's value times a
// rotation, a move and a scale change, so a bool swings a door open and a float tilts a control
// surface. The Animator is the nearest one on the part or up its parents unless one is set.
// The shown value follows the parameter at `speed` units per second (0: at once), on game time.
// Leans on Animator::parameter_value and engine/core's transforms.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace engine {

class ParameterPose final : public Component {
    CONVOY_COMPONENT(ParameterPose)

public:
    Ref<Animator> animator;
    std::string parameter;
    Vec3 rotation;  // degrees about the part's own axes per unit of the parameter
    Vec3 position;  // metres in the parent's frame per unit
    Vec3 scale;     // added to the rest scale per unit
    float speed = 0;

    // What the part shows now (lags the parameter when speed is set).
    double shown() const { return m_shown; }

    void start() override;
    void late_update() override;

private:
    void pose();

    Vec3 m_rest_position;
    Quat m_rest_rotation;
    Vec3 m_rest_scale;
    double m_shown = 0;
    bool m_warned = false;
};

}  // namespace engine
