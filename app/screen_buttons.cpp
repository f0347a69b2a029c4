/*
 * Finds interface elements by their path under the canvas and clicks their buttons. Each lookup
 * starts again from the world and keeps no pointer, and a missing canvas, element or button ends
 * as null or false. The two choosers test which button is shown, then tap it by the same path.
 */
#include "app/screen_buttons.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/level_link/scene_names.h"
#include "game/progress/progress.h"

namespace app {

engine::GameObject* interface_canvas(const engine::World& world) {
    auto* canvas = world.find_object_of_type<engine::Canvas>();
    return canvas ? &canvas->game_object() : nullptr;
}

engine::GameObject* screen_object(const engine::World& world, std::string_view path) {
    engine::GameObject* canvas = interface_canvas(world);
    return canvas ? canvas->find_child(path) : nullptr;
}

namespace {

engine::Button* screen_button(engine::World& world, std::string_view path) {
    engine::GameObject* object = screen_object(world, path);
    return object ? object->get_component<engine::Button>() : nullptr;
}

// Visibility only; whether the press is accepted is left to click.
bool shown(engine::World& world, std::string_view path) {
    engine::Button* button = screen_button(world, path);
    return button && button->game_object().active_in_hierarchy();
}

}  // namespace

bool tap_screen_button(engine::World& world, std::string_view path) {
    engine::Button* button = screen_button(world, path);
    return button && button->click();
}

// Resume is looked for first, so repeated calls can alternate between pausing and resuming.
bool tap_pause_or_resume(engine::World& world) {
    if (shown(world, "PausePanel/ResumeBtn")) return tap_screen_button(world, "PausePanel/ResumeBtn");
    return tap_screen_button(world, "GamePlayPanel/PauseBtn");
}

// On the controls panel the method chosen in the menu's settings, else the arrows.
std::string offered_control(engine::World& world) {
    // Methods 1, 2 and 3 map to indexes 0, 1 and 2; 0 shares index 2 with method 3.
    const int method = Progress(world.store()).control_method();  // 0 when none of the three
    return std::string(scene_names::kControlsPanel) + "/" + scene_names::kControlMethodButtons[method == 0 ? 2 : method - 1];
}

bool tap_primary_button(engine::World& world) {
    // Needs its own variable: the array below holds only a view of this string.
    const std::string offered = offered_control(world);
    // Order is priority. The first one shown decides the result, even if its click is refused.
    const std::array<std::string_view, 6> primary = {"IntroductionPanel/ContinueBtn", offered,
                                                     "infoPanel2/OkBtn", "PausePanel/ResumeBtn",
                                                     "levelFailedPanel/RetryBtn", "levelCompletePanel/ReplayBtn"};
    for (std::string_view path : primary) {
        if (shown(world, path)) return tap_screen_button(world, path);
    }
    return false;
}

}  // namespace app
