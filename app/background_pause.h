// The game's answer to the window going to the background (focus lost, minimised): when the
// gameplay panel's pause button is on screen and takes taps, tap it, so the level pauses exactly
// as the player would pause it and a phone call costs no level. At any other moment (a panel, an
// outcome, the menu) nothing changes. Leans on screen_buttons.
#pragma once

namespace engine {
class World;
}

namespace app {

// Whether the pause button took the tap.
bool pause_for_background(engine::World& world);

}  // namespace app
