// SteeringControls: the chosen steering method decides which on-screen steering controls show:
// the wheel with the steering-wheel switch on, neither wheel nor arrows with tilt, the
// SteerLeft/SteerRight arrows otherwise. It only shows and hides those objects under a canvas
// (buttons, hints and locks stay the level's), and only when the method or the scene changes.
// Leans on VehicleSettings, PedalInput, SteeringWheel and engine/ui's Canvas.
#pragma once

#include "engine/core/world_system.h"

namespace engine {

class SteeringControls final : public WorldSystem {
public:
    void frame_end(World& world, double unscaled_dt) override;
    void scene_switched(World& world, Scene& scene) override;

    // Shows and hides the controls for the current settings now.
    static void apply(World& world);

private:
    bool m_dirty = true;
    bool m_wheel = false;
    bool m_tilt = false;
};

}  // namespace engine
