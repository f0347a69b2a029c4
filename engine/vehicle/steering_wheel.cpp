/*
 * Turns finger movement around the wheel's centre into a held angle, and runs that angle back to
 * zero once released. A press stores the finger's bearing in m_grip and each drag applies the
 * sweep since the last event. Both end in set_angle, which clamps and marks the wheel held, so
 * update leaves it alone until release.
 */
#include "engine/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void SteeringWheel::reflect(TypeBuilder<SteeringWheel>& t) {
    t.field("maxAngle", &SteeringWheel::maxAngle);
    t.field("returnSpeed", &SteeringWheel::returnSpeed);
    t.read_only("angle", &SteeringWheel::m_angle);
    t.op("SetAngle", &SteeringWheel::set_angle);
    t.op("Release", &SteeringWheel::release);
}

void SteeringWheel::set_angle(double degrees) {
    const double limit = std::max(0.0f, maxAngle);
    m_angle = std::clamp(degrees, -limit, limit);
    m_held = true;
}

namespace {

double pointer_angle(const PointerEvent& e) {
    const double cx = e.rect.x + e.rect.width / 2, cy = e.rect.y + e.rect.height / 2;
    return std::atan2(e.position.y - cy, e.position.x - cx) * 180.0 / 3.14159265358979323846;
}

}  // namespace

void SteeringWheel::pointer_down(const PointerEvent& event) {
    m_grip = pointer_angle(event);
    // Grabs the wheel where it stands, which stops the spring-back without a jump.
    set_angle(m_angle);
}

void SteeringWheel::pointer_drag(const PointerEvent& event) {
    const double now = pointer_angle(event);
    // The shorter way round, so crossing the left of the centre is no full turn.
    const double swept = std::remainder(now - m_grip, 360.0);
    // Moves on even when the angle is stopped at a limit, so turning back answers at once instead
    // of first unwinding the overshoot.
    m_grip = now;
    // Layout y points up: a clockwise sweep (to the right) lowers the angle.
    set_angle(m_angle - swept);
}

double SteeringWheel::steer() const {
    if (!is_active_and_enabled() || maxAngle <= 0) return 0;
    return std::clamp(m_angle / maxAngle, -1.0, 1.0);
}

void SteeringWheel::update() {
    if (m_held) return;
    const double step = std::max(0.0f, returnSpeed) * world().time().delta_time();
    // Within one step of centre it lands on 0 rather than swinging past: at 540 degrees per second
    // and a 0.02 s frame, a step is 10.8 degrees.
    m_angle = std::abs(m_angle) <= step ? 0.0 : m_angle - std::copysign(step, m_angle);
}

void SteeringWheel::on_disable() {
    m_angle = 0;
    m_held = false;
}

}  // namespace engine
