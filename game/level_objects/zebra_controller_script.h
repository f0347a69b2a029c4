// ZebraControllerScript: one animal of a herd. It walks between points of its route drawn at
// random on the navigation mesh, grazes on every second destination, rears with a call on every
// fourth, and dies when anything but the ground or another animal runs into it, which fails the
// level as an animal killed one second later. Leans on the animal's own NavMeshAgent, Animator and
// AudioSource, the world's seeded random source and the level through LevelLink.
#pragma once

#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
}  // namespace engine
class LevelLink;

class ZebraControllerScript : public engine::Component {
    CONVOY_COMPONENT(ZebraControllerScript)

public:
    std::vector<engine::Ref<engine::GameObject>> path;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    int nextPosIndex = 0;
    int pos = 0;
    bool istrue = false;
    std::vector<engine::AudioClipRef> audios;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef deathSound;
    engine::Ref<LevelLink> gm;
    bool isdied = false;

    // Animator parameters and the clips that time grazing's end and each half of a rearing.
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kEating = "Eating";
    static constexpr const char* kEatingEnd = "EatingEnd";
    static constexpr const char* kRearing = "Rearing";
    static constexpr const char* kDeath = "Death";
    static constexpr std::size_t kGrazeEndClip = 2;
    static constexpr std::size_t kRearClip = 3;
    // What may touch an animal without harm.
    static constexpr const char* kGroundTag = "Terrain";
    static constexpr const char* kAnimalTag = "Animals";

    static constexpr double kArrived = 1;
    static constexpr double kGrazeTime = 3;
    static constexpr float kWalkSpeed = 1;
    static constexpr double kFailDelay = 1;

    void start() override;
    void update() override;
    void on_collision_enter(const engine::Collision& collision) override;

    engine::Routine NextPos();
    engine::Routine Rearing();
    engine::Routine showlevelFailed();

private:
    double clip_length(std::size_t index) const;
    // A draw over 0 up to count - 1: the list's last entry is never drawn.
    int draw_below_last(std::size_t count) const;
    void hold_still();
};
