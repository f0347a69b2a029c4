/*
 * Poses a part from one Animator parameter. The start step records the rest transform and takes
 * the parameter's current value, then each late update moves the shown value towards the parameter
 * and rebuilds the transform. The pose is computed from the rest values, not from the last frame,
 * so nothing accumulates, and other writes to this local transform are overwritten.
 */
#include "engine/anim/parameter_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void ParameterPose::reflect(TypeBuilder<ParameterPose>& t) {
    t.field("animator", &ParameterPose::animator);
    t.field("parameter", &ParameterPose::parameter);
    t.field("rotation", &ParameterPose::rotation);
    t.field("position", &ParameterPose::position);
    t.field("scale", &ParameterPose::scale);
    t.field("speed", &ParameterPose::speed);
}

void ParameterPose::start() {
    m_rest_position = transform().local_position();
    m_rest_rotation = transform().local_rotation();
    m_rest_scale = transform().local_scale();
    if (!animator) animator.reset(game_object().get_component_in_parent<Animator>());
    // Starting at the current value avoids a glide from 0 on the first frames; a missing parameter
    // counts as 0.
    if (const Animator* a = animator.get()) m_shown = a->parameter_value(parameter).value_or(0);
    pose();
}

// After the frame's scripts, so the part shows the parameters they set in this frame.
void ParameterPose::late_update() {
    const Animator* a = animator.get();
    if (!a) return;
    const std::optional<double> value = a->parameter_value(parameter);
    if (!value) {
        // A misspelt name is told once, not every frame.
        if (!m_warned) world().log().write("ParameterPose on " + game_object().path() + ": no parameter \"" + parameter + "\"");
        m_warned = true;
        return;
    }
    if (speed <= 0) {
        m_shown = *value;
    } else {
        const double step = speed * world().time().delta_time();
        // The clamp limits the change per frame and lands exactly on the target: at speed 2 and a
        // 0.1 s frame, 0 moves to 0.2, and 0.9 moves to 1, not 1.1.
        m_shown += std::clamp(*value - m_shown, -step, step);
    }
    pose();
}

void ParameterPose::pose() {
    Transform& t = transform();
    t.set_local_position(m_rest_position + position * m_shown);
    // Multiplying on the right turns the part about its own axes after the rest rotation.
    t.set_local_rotation(m_rest_rotation * Quat::euler(rotation * m_shown));
    t.set_local_scale(m_rest_scale + scale * m_shown);
}

}  // namespace engine
