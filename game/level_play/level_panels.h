// LevelPanels: the buttons of the level's panels, one handler per panel taking the button's code
// (button_codes.h): introduction, then controls (the steering method), then the driving panel with
// its pause; on level 1 the second information panel; and the outcome panels (complete, failed,
// rate us), which leave the level through the controller's loading sequence. Leans on the
// controller's panels and sounds, LevelAds, the vehicle settings and the saved progress.
#pragma once

#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

class GameManager;

class LevelPanels {
public:
    explicit LevelPanels(GameManager& level) : m_level(level) {}

    void introduction(int btn);
    engine::Routine show_controls();
    void controls(int btn);
    engine::Routine hide_controls();
    void game_play(int btn);
    void pause(int btn);
    void second_information();

    void level_complete(int btn);
    void level_failed(int btn);
    void rate_us(int btn);

private:
    GameManager& m_level;

    void set_steering(bool wheel, bool tilt);
    void pause_level();
    void resume_level();
    void leave_for_scene(int scene, engine::GameObject* panel);
};
