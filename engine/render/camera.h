// Camera: a view into the world for the renderer (field of view, clip planes, draw order, clear
// colour). main_camera() picks the one the game looks through.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class World;

class Camera final : public Component {
    CONVOY_COMPONENT(Camera)

public:
    float fieldOfView = 60;  // vertical, degrees, 1..179
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // higher draws later, over lower
    Color clearColor{0.19, 0.3, 0.47, 1};

private:
    void clamp();
};

// The first enabled camera on an active object tagged "MainCamera", else the first enabled
// camera on an active object in scene order; nullptr when there is none.
Camera* main_camera(const World& world);

}  // namespace engine
