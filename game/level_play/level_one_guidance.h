// LevelOneGuidance: the guided first drive of level 1, every step in one place. Only the engine
// start is open at first; each press opens the next control and moves the hint (each button's
// first child and its animator) on, until the hook-up's black screen hands the controls back and
// the second information panel holds the clock. Every step does nothing on other levels. The
// once-flags stay on the controller and the dashboard button, where the scene's tools read them.
// Leans on the gameplay panel's controls by name and on the stored level.
#pragma once

namespace engine {
class GameObject;
}

class GameManager;

class LevelOneGuidance {
public:
    explicit LevelOneGuidance(GameManager& level) : m_level(level) {}

    // 1, scene start: everything but the engine start is locked.
    void lock_controls();
    // 2, engine-start press: the gear button opens with its hint; the information panel shows.
    void engine_started();
    // 3, first gear press: the hint moves from the gear to the camera button, which opens.
    void gear_changed(bool& done);
    // 4, first camera press: the camera locks again and the gas opens with its hint.
    void camera_pressed(bool& done);
    // 5, truck first in hook-up position: from the gas hint to the brake's.
    void truck_in_position(bool& done);
    // 7, the hook-up's black screen: controls back, and the clock waits for the second panel.
    void screen_black();

private:
    GameManager& m_level;

    bool applies() const;
    engine::GameObject* control(const char* name) const;
};
