/*
 * Sets the pivot's angle each frame from the animator's state name and clip time, holding no
 * progress of its own.
 */
#include "game/level_objects/barrier_arm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

void BarrierArm::reflect(engine::TypeBuilder<BarrierArm>&) {}

void BarrierArm::start() {
    // The yaw is kept because update rewrites all three angles and would otherwise turn the gate.
    m_yaw = transform().local_euler_angles().y;
    m_anim = game_object().get_component<engine::Animator>();
}

double BarrierArm::angle_for(const std::string& state, double normalized_time) {
    // Eased, so the arm starts and stops gently as a motor would move it.
    const double t = std::clamp(normalized_time, 0.0, 1.0);
    // A quarter of the way through, this gives 0.156, so a rising arm stands at 12.5 of its 80
    // degrees.
    const double eased = t * t * (3 - 2 * t);
    if (state == "Raise") return kRaised * eased;
    if (state == "Up") return kRaised;
    if (state == "Lower") return kRaised * (1 - eased);
    // Every other state name leaves the arm level across the road.
    return 0;
}

void BarrierArm::update() {
    engine::Animator* anim = m_anim.get();
    if (!anim) return;
    const double angle = angle_for(anim->current_state_name(), anim->normalized_time());
    transform().set_local_euler_angles({-angle, m_yaw, 0});
}
