// GamePadControls: a game pad on the on-screen controls, as the window's platform names it.
//   A engine start   X gear   Y camera   Start pause (resume on the pause panel)
//   B handbrake      right trigger gas   left trigger brake   left stick steers
// Buttons tap their on-screen buttons (Button::click); the triggers, the stick and B hold the
// pedals, the steering arrows and the wheel as fingers would, and only when the pad moves, so a
// pad at rest leaves the keyboard and touch in charge. Leans on engine::Input and screen_buttons.
#pragma once

#include "engine/core/world_system.h"

namespace app {

class GamePadControls final : public engine::WorldSystem {
public:
    void frame_end(engine::World& world, double unscaled_dt) override;

private:
    struct Held {
        double gas = 0, brake = 0, steer = 0;
        bool handbrake = false;
        bool operator==(const Held&) const = default;
    };

    static void hold(engine::World& world, const Held& held);

    Held m_last;
};

}  // namespace app
