// GamePadControls: a game pad on the on-screen controls, as the window's platform names it.
//   A engine start   X gear   Y camera   Start pause (resume on the pause panel)
//   B handbrake      right trigger gas   left trigger brake   left stick steers
// Buttons tap their on-screen buttons (Button::click); the triggers, the stick and B hold the
// pedals, the steering arrows and the wheel as fingers would, and only when the pad moves, so a
// pad at rest leaves the keyboard and touch in charge. Leans on engine::Input, screen_buttons and PlayerControls.
#pragma once

#include "app/player_controls.h"
#include "engine/core/world_system.h"

namespace app {

class GamePadControls final : public engine::WorldSystem {
public:
    void frame_end(engine::World& world, double unscaled_dt) override;

private:
    engine::VehicleInputs m_last;
};

}  // namespace app
