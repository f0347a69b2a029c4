// The gameplay canvas's buttons as the keyboard, the game pad, the window's background pause and
// the autopilot reach them: by path under the scene's interface canvas, tapped through Button::click, so a locked or hidden button stays locked whatever
// the device. Leans on engine/ui's Button and the scene's canvas layout.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// The object carrying the scene's first interface Canvas (found by type: scenery may have parts
// that share its name); null without one.
engine::GameObject* interface_canvas(const engine::World& world);

// Canvas/<path>, hidden or not; null when it is missing.
engine::GameObject* screen_object(const engine::World& world, std::string_view path);

// Taps Canvas/<path> as a finger would; false when it is missing, hidden or locked.
bool tap_screen_button(engine::World& world, std::string_view path);

// The pause key: Resume on the pause panel, else the gameplay panel's pause button.
bool tap_pause_or_resume(engine::World& world);

// Enter: the primary button of the panel that shows (the briefing's Continue, the controls
// panel's method chosen in the settings or else its arrows, the information panel's OK, the pause panel's Resume, Retry after a failure,
// Play again after a completion); false when none shows.
bool tap_primary_button(engine::World& world);

}  // namespace app
