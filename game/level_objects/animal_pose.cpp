/*
 * Poses an animal by adding offsets to the joint angles and positions that start records, so
 * nothing accumulates from frame to frame. The animator's state and clip time pick the torso and
 * neck movement, while the distance covered drives the legs. Within update the walking swing is
 * written first, and a rearing then overrides it on the front legs.
 */
#include "game/level_objects/animal_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/level_link/scene_helpers.h"

void AnimalPose::reflect(engine::TypeBuilder<AnimalPose>&) {}

// A missing child yields a joint with no object, which set skips, so a body lacking some parts
// still animates.
AnimalPose::Joint AnimalPose::joint(const char* name) const {
    engine::GameObject* o = scene_helpers::find_descendant(game_object(), name);
    Joint j;
    if (!o) return j;
    j.object = o;
    j.euler = o->transform().local_euler_angles();
    j.position = o->transform().local_position();
    return j;
}

void AnimalPose::start() {
    m_torso = joint("Torso");
    m_neck = joint("Neck");
    const char* legs[] = {"LegFL", "LegFR", "LegRL", "LegRR"};
    for (std::size_t i = 0; i < m_legs.size(); ++i) m_legs[i] = joint(legs[i]);
    // Starting from the present position keeps the first update from counting the distance from
    // the world origin as a stride.
    m_last = transform().position();
    m_neck_now = m_neck.euler.x;
    m_anim = game_object().get_component<engine::Animator>();
}

void AnimalPose::set(Joint& j, const engine::Vec3& euler, const engine::Vec3& offset) {
    if (!j.object) return;
    const engine::Vec3 angles = j.euler + euler;
    if (j.set_euler != angles) {
        j.set_euler = angles;
        j.set_rotation = engine::Quat::euler(angles);
    }
    // Set every frame even when unchanged, so what watches the transform's version sees each pose.
    j.object->transform().set_local_rotation(j.set_rotation);
    j.object->transform().set_local_position(j.position + offset);
}

void AnimalPose::update() {
    engine::Animator* anim = m_anim.get();
    const std::string state = anim ? anim->current_state_name() : std::string();
    const double t = anim ? std::clamp(anim->normalized_time(), 0.0, 1.0) : 0;
    const double dt = world().time().delta_time();

    // Legs go with the ground covered, so a walking animal never slides.
    const engine::Vec3 now = transform().position();
    // Height is left out, so only movement across the ground swings the legs.
    const double moved = std::hypot(now.x - m_last.x, now.z - m_last.z);
    m_last = now;
    // Half a metre advances the phase by 0.45 of a turn, or 162 degrees; the wrap keeps it small
    // however far the animal walks.
    m_phase = std::fmod(m_phase + moved * kStepsPerMetre * 2 * std::numbers::pi, 2 * std::numbers::pi);
    const double swing = moved > 1e-4 && state != "Death" ? kStride * std::sin(m_phase) : 0;
    for (std::size_t i = 0; i < m_legs.size(); ++i) {
        // Indices 0 and 3 are LegFL and LegRR, which swing together against the other pair.
        const bool diagonal = i == 0 || i == 3;
        set(m_legs[i], {diagonal ? swing : -swing, 0, 0});
    }

    // The neck eases towards the grazing or the carrying angle.
    const bool grazing = state == "Eat";
    const double neck_goal = grazing ? kGrazeNeck : m_neck.euler.x;
    // The cap stops a long frame from overshooting: 0.1 s closes 40% of the gap, and 0.25 s or
    // more lands on the goal.
    m_neck_now += (neck_goal - m_neck_now) * std::min(1.0, 4 * dt);
    if (m_neck.object) set(m_neck, {m_neck_now - m_neck.euler.x, 0, 0});

    if (state == "Rear") {
        // The half sine is 0 at both ends of the clip and 1 in its middle, so the body is back at
        // rest as the clip finishes.
        const double lift = std::sin(std::numbers::pi * t);
        set(m_torso, {-kRearPitch * lift, 0, 0}, {0, 0.6 * lift, -0.5 * lift});
        for (std::size_t i = 0; i < 2; ++i) set(m_legs[i], {-60 * lift, 0, 0});
    } else if (state == "Death") {
        set(m_torso, {0, 0, 90 * t}, {0.6 * t, -0.55 * t, 0});
    } else {
        set(m_torso, {});
    }
}
