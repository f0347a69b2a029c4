// Light: a light source for the renderer: directional (sun), point or spot.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_types.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
    CONVOY_COMPONENT(Light)

public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot lights, metres
    float spotAngle = 30;  // spot lights, degrees, 1..179
    bool shadows = false;

private:
    void clamp();
};

}  // namespace engine

CONVOY_ENUM(engine::LightType, "Directional", "Point", "Spot");
