// HookUpSequence: what happens once the hook-up gauge is full. Behind a fade to black the free
// trailer and the old truck go, the prepared rig for the chosen truck (child i of "After", or the
// heavy truck's own group) takes their place with its engine running, the cargo drops live onto
// the new trailer, the camera follows the rig, the checkpoints appear and the aircraft restarts.
// A swap of objects, not a coupling. Leans on the controller's fields, the vehicle package's
// driving camera and engine setting, and the scene names.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

class GameManager;

class HookUpSequence {
public:
    explicit HookUpSequence(GameManager& level) : m_level(level) {}

    // The timed sequence; the controller starts it once, in the frame the gauge becomes full.
    engine::Routine run();

private:
    GameManager& m_level;

    void park_camera_behind_truck();
    void set_fade(double alpha);
    engine::Ref<engine::GameObject> behind_black_screen();
    void swap_in_rig(engine::GameObject* gear_button);
    void make_cargo_live();
    void restart_aircraft();
};
