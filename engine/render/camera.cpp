/*
 * Exposes a camera's settings to reflection, keeps its view angle and clip planes in a usable
 * range as they change, and picks the camera a world is seen through.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A far plane at the near plane would make the depth range empty.
constexpr float kMinClipSpan = 0.01f;

bool usable(const Camera& c) { return c.enabled() && c.game_object().active_in_hierarchy(); }

}  // namespace

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView).on_change(&Camera::clamp);
    t.field("nearClipPlane", &Camera::nearClipPlane).on_change(&Camera::clamp);
    t.field("farClipPlane", &Camera::farClipPlane).on_change(&Camera::clamp);
    t.field("depth", &Camera::depth);
    t.field("clearColor", &Camera::clearColor);
}

// The near plane is settled first because the far plane's limit is built on it: near 0.3 with far
// 0.1 gives far 0.31.
void Camera::clamp() {
    fieldOfView = std::clamp(fieldOfView, 1.0f, 179.0f);
    nearClipPlane = std::max(nearClipPlane, kMinClipSpan);
    farClipPlane = std::max(farClipPlane, nearClipPlane + kMinClipSpan);
}

// A usable camera tagged MainCamera wins; otherwise the first usable one in the world's order is
// taken, whatever its depth. Callers must handle nullptr when none is usable.
Camera* main_camera(const World& world) {
    const std::vector<Camera*> cameras = world.find_objects_of_type<Camera>();
    for (Camera* c : cameras) {
        if (usable(*c) && c->game_object().compare_tag("MainCamera")) return c;
    }
    for (Camera* c : cameras) {
        if (usable(*c)) return c;
    }
    return nullptr;
}

}  // namespace engine
