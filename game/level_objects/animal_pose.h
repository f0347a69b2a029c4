// AnimalPose: moves an animal's jointed body from its animator's state and its own motion: legs
// swing from hips and shoulders as it walks, the neck lowers to graze, the body rears up on its
// hind legs and falls onto its side on death. Looks for the children "Torso", "Neck" and
// "LegFL", "LegFR", "LegRL", "LegRR"; leans on the Animator and NavMeshAgent on the same object.
#pragma once

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vec3.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class AnimalPose : public engine::Component {
    CONVOY_COMPONENT(AnimalPose)

public:
    static constexpr double kGrazeNeck = 35;   // degrees the neck points down while grazing
    static constexpr double kRearPitch = 40;   // degrees the body lifts at the top of a rearing
    static constexpr double kStride = 28;      // degrees each leg swings either way
    static constexpr double kStepsPerMetre = 0.9;

    void start() override;
    void update() override;

private:
    struct Joint {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 euler, position;
        // The angles last set and their rotation: a joint held still needs no trigonometry.
        std::optional<engine::Vec3> set_euler;
        engine::Quat set_rotation;
    };
    Joint joint(const char* name) const;
    static void set(Joint& j, const engine::Vec3& euler, const engine::Vec3& offset = {});

    Joint m_torso, m_neck;
    std::array<Joint, 4> m_legs;
    engine::Vec3 m_last;
    double m_phase = 0;
    double m_neck_now = 0;
    engine::Ref<engine::Animator> m_anim;
};
