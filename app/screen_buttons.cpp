#include "app/screen_buttons.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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

bool shown(engine::World& world, std::string_view path) {
    engine::Button* button = screen_button(world, path);
    return button && button->game_object().active_in_hierarchy();
}

}  // namespace

bool tap_screen_button(engine::World& world, std::string_view path) {
    engine::Button* button = screen_button(world, path);
    return button && button->click();
}

bool tap_pause_or_resume(engine::World& world) {
    if (shown(world, "PausePanel/ResumeBtn")) return tap_screen_button(world, "PausePanel/ResumeBtn");
    return tap_screen_button(world, "GamePlayPanel/PauseBtn");
}

// On the controls panel the method chosen in the menu's settings, else the arrows.
std::string_view offered_control(engine::World& world) {
    switch (Progress(world.store()).control_method()) {
        case 1: return "controlsPanel/TiltBtn";
        case 2: return "controlsPanel/SteeringWheelBtn";
        default: return "controlsPanel/ArrowsBtn";
    }
}

bool tap_primary_button(engine::World& world) {
    const std::array<std::string_view, 6> primary = {"IntroductionPanel/ContinueBtn", offered_control(world),
                                                     "infoPanel2/OkBtn", "PausePanel/ResumeBtn",
                                                     "levelFailedPanel/RetryBtn", "levelCompletePanel/ReplayBtn"};
    for (std::string_view path : primary) {
        if (shown(world, path)) return tap_screen_button(world, path);
    }
    return false;
}

}  // namespace app
