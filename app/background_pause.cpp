#include "app/background_pause.h"

#include "app/screen_buttons.h"

namespace app {

// A tap as a finger gives it: a hidden or locked pause button takes none.
bool pause_for_background(engine::World& world) { return tap_screen_button(world, "GamePlayPanel/PauseBtn"); }

}  // namespace app
