// RotationCamera: spins its object about its own up axis at a steady rate of game time (the
// menu's turntable), so it stops while the game is paused. Leans on engine/core only.
#pragma once

#include "engine/core/component.h"

class RotationCamera : public engine::Component {
    CONVOY_COMPONENT(RotationCamera)

public:
    // Degrees per second.
    float speed = 0;

    void update() override;
};
