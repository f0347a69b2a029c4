// KeyboardPedals: drives the on-screen pedals from the keyboard on desktop. It presses and
// releases PedalInput components rather than feeding the vehicle, so a pedal the game has
// disabled stays dead from the keyboard too. Key names (engine::Input keys):
//   "Up" or "W"     Throttle        "Left" or "A"   SteerLeft
//   "Down" or "S"   Brake           "Right" or "D"  SteerRight
//   "Space"         Handbrake
// In the steering-wheel and tilt methods the arrows are hidden, so the steering keys turn the
// on-screen wheel, or tilt the "Tilt" axis, instead, easing as a hand would and letting go when
// released.
// Leans on engine/core (Input, WorldSystem) and PedalInput.
#pragma once

#include <array>

#include "engine/core/world_system.h"
#include "engine/vehicle/pedal_input.h"

namespace engine {

class KeyboardPedals final : public WorldSystem {
public:
    // Synced after every fixed step and at the end of every frame, so a key press reaches the
    // pedals before the next frame's steps.
    void fixed_step(World& world, double dt) override;
    void frame_end(World& world, double unscaled_dt) override;
    // Pedals of a new scene get the keys that are still held.
    void scene_switched(World& world, Scene& scene) override;

private:
    void sync(World& world);
    void steer_other_ways(World& world, double dt);
    void turn_wheels(World& world, int direction, double dt);
    void tilt(World& world, int direction, double dt);

    std::array<bool, kPedalKinds> m_held{};
    // Whether the keys hold the wheel or the tilt now, so a release lets go exactly once.
    bool m_turning = false;
    double m_tilt = 0;
    bool m_tilting = false;
};

}  // namespace engine
