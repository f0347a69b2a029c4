#include "app/background_pause.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace app {

bool pause_for_background(engine::World& world) {
    // Lookups see active objects only: a hidden panel or button is not found.
    engine::GameObject* pause = world.find(kPauseButtonPath);
    if (!pause) return false;
    auto* button = pause->get_component<engine::Button>();
    return button && button->click();
}

}  // namespace app
