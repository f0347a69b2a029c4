// MenuNavigation: the menu's panels from the keyboard and the game pad, through their on-screen
// buttons only. The arrows and the d-pad move a focus frame to the nearest shown, clickable button
// or slider in that direction; Enter or pad A taps the focused button; Left and Right move a
// focused slider by a tenth; pad B taps the shown panel's back, close or "no" button (on the main
// menu its exit button). Only where the interface belongs to the menu controller: in a level the
// same keys drive. Leans on engine/ui (Button, Slider, layout, InterfaceFocus) and the menu room.
#pragma once

#include <vector>

#include "engine/core/world_system.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class MenuNavigation final : public engine::WorldSystem {
public:
    void frame_end(engine::World& world, double unscaled_dt) override;

    // The shown, clickable buttons and sliders of the menu's interface, in scene order.
    static std::vector<engine::GameObject*> targets(const engine::World& world);

private:
    bool m_used = false;
};

}  // namespace app
