// TCS_OrbitCamera: a camera that circles its target on its own, a little each frame and faster
// with game time, smoothing towards its yaw and pitch targets; it stands still while the game is
// paused. Leans on engine/core and, to keep a body's rotation out of it, engine/physics.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class TCS_OrbitCamera : public engine::Component {
    CONVOY_COMPONENT(TCS_OrbitCamera)

public:
    std::vector<engine::Ref<engine::GameObject>> cars;
    engine::Ref<engine::GameObject> Paltform;
    engine::Ref<engine::GameObject> target;
    float distance = 10;
    float xSpeed = 5;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float x = 0;
    float y = 0;
    float smoothX = 0;
    float smoothY = 0;

    void start() override;
    void late_update() override;
};
