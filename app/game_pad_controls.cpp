/*
 * Reads the pad at each frame end: presses become taps on screen buttons, while triggers, stick
 * and B are gathered into one set of vehicle inputs that is passed on only when it changes.
 */
#include "app/game_pad_controls.h"

#include <algorithm>
#include <cmath>

#include "app/screen_buttons.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/level_link/scene_names.h"

namespace app {
namespace {

// Sticks rest a little off centre; inside this they read as centred.
constexpr double kDeadZone = 0.15;

// The travel outside the dead zone is stretched over 0 to 1, so steering grows from zero instead
// of jumping: 0.15 gives 0, 0.575 gives 0.5 and -1 gives -1.
double dead_zoned(double v) {
    if (std::abs(v) < kDeadZone) return 0;
    return std::copysign((std::abs(v) - kDeadZone) / (1 - kDeadZone), v);
}

}  // namespace

void GamePadControls::frame_end(engine::World& world, double) {
    const engine::Input& input = world.input();
    if (input.button_down("Pad A")) tap_screen_button(world, "GamePlayPanel/StartBtn");
    if (input.button_down("Pad X")) tap_screen_button(world, scene_names::kGearButtonPath);
    if (input.button_down("Pad Y")) tap_screen_button(world, scene_names::kCameraButtonPath);
    if (input.button_down("Pad Start")) tap_pause_or_resume(world);

    const engine::VehicleInputs now{std::clamp(input.axis("Pad RightTrigger"), 0.0, 1.0),
                         std::clamp(input.axis("Pad LeftTrigger"), 0.0, 1.0),
                         std::clamp(dead_zoned(input.axis("Pad LeftX")), -1.0, 1.0), input.button("Pad B") ? 1.0 : 0.0};
    // Letting go is a change too, so the zeros are passed on once before a resting pad falls
    // silent.
    if (now == m_last) return;
    m_last = now;
    PlayerControls::hold(world, now);
}

}  // namespace app
