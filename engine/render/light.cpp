#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/type_builder.h"

namespace engine {

void Light::reflect(TypeBuilder<Light>& t) {
    // A scene's component already uses "type" for its class, so the light's kind is "lightType" there.
    t.field("lightType", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity).on_change(&Light::clamp);
    t.field("range", &Light::range).on_change(&Light::clamp);
    t.field("spotAngle", &Light::spotAngle).on_change(&Light::clamp);
    t.field("shadows", &Light::shadows);
}

void Light::clamp() {
    intensity = std::max(intensity, 0.0f);
    range = std::max(range, 0.0f);
    spotAngle = std::clamp(spotAngle, 1.0f, 179.0f);
}

}  // namespace engine
