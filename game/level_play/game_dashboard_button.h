// GameDashboardButton: the vehicle package's dashboard button with the game's own part: the gear
// button shows a Drive or Reverse picture, the engine start sets the level running and hides
// itself, and both take their steps of the level-1 guidance (LevelOneGuidance).
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/vehicle/dashboard_button.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameDashboardButton : public engine::DashboardButton {
    CONVOY_COMPONENT(GameDashboardButton)

public:
    std::string Drive;
    std::string Reverse;
    engine::Ref<engine::Image> gearBtnImg;
    engine::Ref<engine::GameObject> starbtn;

    void ChangeGear() override;
    void engine_start_pressed() override;

private:
    bool onetime = false;  // the guidance's first gear press has been handled
};
