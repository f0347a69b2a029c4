// CameraCycle: the camera button's views, in turn: riding on the truck at its "BackCam", then at its
// "ForntCam", then three turns of the driving camera's own modes, and round again. The step lives
// on the controller (cameraCount), which the scene's tools read and the hook-up leaves alone.
// Leans on the vehicle package's driving camera and its on-screen buttons.
#pragma once

class GameManager;

class CameraCycle {
public:
    explicit CameraCycle(GameManager& level) : m_level(level) {}

    // Shows the view for step and moves step on.
    void next_view(int& step);

private:
    GameManager& m_level;
};
