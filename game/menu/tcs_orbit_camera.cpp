/*
 * At start the yaw target x is taken from the object's own rotation. Each late_update then
 * advances x, eases smoothX and smoothY towards x and y, and derives both rotation and position
 * from the eased pair, so the two stay in step.
 */
#include "game/menu/tcs_orbit_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

void TCS_OrbitCamera::reflect(engine::TypeBuilder<TCS_OrbitCamera>& t) {
    t.field("cars", &TCS_OrbitCamera::cars);
    t.field("Paltform", &TCS_OrbitCamera::Paltform);
    t.field("target", &TCS_OrbitCamera::target);
    t.field("distance", &TCS_OrbitCamera::distance);
    t.field("xSpeed", &TCS_OrbitCamera::xSpeed);
    t.field("ySpeed", &TCS_OrbitCamera::ySpeed);
    t.field("yMinLimit", &TCS_OrbitCamera::yMinLimit);
    t.field("yMaxLimit", &TCS_OrbitCamera::yMaxLimit);
    t.field("x", &TCS_OrbitCamera::x);
    t.field("y", &TCS_OrbitCamera::y);
    t.field("smoothX", &TCS_OrbitCamera::smoothX);
    t.field("smoothY", &TCS_OrbitCamera::smoothY);
}

void TCS_OrbitCamera::start() {
    x = static_cast<float>(transform().euler_angles().y);
    if (auto* body = game_object().get_component<engine::Rigidbody>()) {
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
    }
}

void TCS_OrbitCamera::late_update() {
    if (!target) return;
    const double dt = world().time().delta_time();
    // On scaled game time: at a time scale of 0 the camera stands still.
    if (dt <= 0) return;
    // With xSpeed 5 and a 0.05 s frame this adds 0.1 + 1, so 1.1 degrees.
    x += static_cast<float>(xSpeed * 0.02 + dt * 20);
    // The clamp keeps the easing from overshooting: 0.05 s closes a quarter of the gap, 0.2 s or
    // more closes all of it.
    const float k = static_cast<float>(std::clamp(dt * 5, 0.0, 1.0));
    smoothX += (x - smoothX) * k;
    smoothY += (y - smoothY) * k;
    const engine::Quat rotation = engine::Quat::euler(smoothY, smoothX, 0);
    transform().set_rotation(rotation);
    transform().set_position(target->transform().position() + rotation * engine::Vec3{0, 0, -distance});
}
