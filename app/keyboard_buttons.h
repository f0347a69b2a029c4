// KeyboardButtons: keys that tap the gameplay canvas's buttons, for play without a touch screen.
//   E engine start   G gear   C camera   H horn   Q / R left / right indicator
//   P pause          Escape (or the device's back key) pause, or resume on the pause panel
//   Enter            the shown panel's primary button (Continue, OK, Resume)
// A key press taps the button (Button::click), so a locked or hidden button stays locked. The
// pedals and steering keys are the vehicle package's KeyboardPedals. Key names are the window
// platform's (SDL's key names). Leans on engine::Input and screen_buttons.
#pragma once

#include "engine/core/world_system.h"

namespace app {

class KeyboardButtons final : public engine::WorldSystem {
public:
    // Presses made since the last frame are read once, at the end of the frame that sees them.
    void frame_end(engine::World& world, double unscaled_dt) override;
};

}  // namespace app
