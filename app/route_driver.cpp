#include "app/route_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/vehicle/pedal_input.h"
#include "engine/vehicle/vehicle_controller.h"

namespace app {
namespace {

constexpr double kPi = 3.14159265358979323846;

double heading_of(const engine::Vec3& d) { return std::atan2(d.x, d.z) * 180 / kPi; }

double heading_gap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

void set(engine::PedalInput* pedal, double value) {
    if (pedal) pedal->set_target(value);
}

}  // namespace

RouteDriver::RouteDriver(engine::GameObject& rig, std::vector<engine::Vec3> route, DrivingPedals pedals)
    : m_rig(rig), m_vehicle(rig.get_component<engine::VehicleController>()), m_route(std::move(route)),
      m_pedals(pedals) {}

bool RouteDriver::step() {
    if (m_route.size() < 2 || !m_vehicle) return false;
    const engine::Vec3 at = m_rig.transform().position();
    while (m_next + 1 < m_route.size() && engine::Vec3::distance(m_route[m_next], at) < 8) ++m_next;
    const double speed = m_vehicle->forward_speed();
    const double remaining = engine::Vec3::distance(m_route[m_next], at) + along(m_next);
    steer_towards(at, speed);

    // 11 m/s on the straight, down to 5 m/s into a tight bend, and a stop at the end.
    double target = std::clamp(kCruise - (kCruise - kSlowest) * turn_ahead(40) / 90.0, kSlowest, kCruise);
    const bool stopping = remaining < speed * speed / 3.0 + 2.0;
    if (stopping) target = 0;
    hold_speed(speed, target);
    return stopping && std::fabs(speed) < 0.2;
}

void RouteDriver::steer_towards(const engine::Vec3& at, double speed) {
    const engine::Vec3 f = m_rig.transform().forward();
    const engine::Vec3 r{f.z, 0, -f.x};
    const double look = std::max(10.0, 1.2 * speed + 6);
    const engine::Vec3 d = ahead_point(at, look) - at;
    const double alpha = std::atan2(d.dot(r), d.dot(f));
    const double wheel = std::atan(2 * kWheelbase * std::sin(alpha) / look);
    const double steer = std::clamp(wheel / (m_vehicle->maxSteerAngle * kPi / 180), -1.0, 1.0);
    set(m_pedals.right, std::max(0.0, steer));
    set(m_pedals.left, std::max(0.0, -steer));
}

void RouteDriver::hold_speed(double speed, double target) {
    double gas = 0.15, brake = 0;
    if (target <= 0) {
        gas = 0;
        brake = 1;
    } else if (speed < target - 0.3) {
        gas = std::min(1.0, 0.35 + 0.3 * (target - speed));
    } else if (speed > target + 1.0) {
        gas = 0;
        brake = 0.35;
    }
    set(m_pedals.gas, gas);
    set(m_pedals.brake, brake);
}

void RouteDriver::release() {
    for (auto* p : {m_pedals.gas, m_pedals.left, m_pedals.right}) set(p, 0);
}

double RouteDriver::off_route(const engine::Vec3& p) const {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < m_route.size(); ++i) {
        const engine::Vec3 a = m_route[i];
        const engine::Vec3 ab = m_route[i + 1] - a;
        const double t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0, 1.0);
        const engine::Vec3 q = a + ab * t;
        best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
    }
    return best;
}

double RouteDriver::along(std::size_t from) const {
    double d = 0;
    for (std::size_t i = from; i + 1 < m_route.size(); ++i) d += engine::Vec3::distance(m_route[i], m_route[i + 1]);
    return d;
}

engine::Vec3 RouteDriver::ahead_point(const engine::Vec3& at, double look) const {
    double left = look - engine::Vec3::distance(at, m_route[m_next]);
    if (left <= 0) return m_route[m_next];
    for (std::size_t i = m_next; i + 1 < m_route.size(); ++i) {
        const double seg = engine::Vec3::distance(m_route[i], m_route[i + 1]);
        if (left <= seg) return m_route[i] + (m_route[i + 1] - m_route[i]) * (left / seg);
        left -= seg;
    }
    // Past the end: straight on along the last stretch.
    const engine::Vec3 last = m_route.back() - m_route[m_route.size() - 2];
    return m_route.back() + last * (left / last.length());
}

double RouteDriver::turn_ahead(double distance) const {
    double turned = 0, travelled = 0;
    for (std::size_t i = m_next; i + 2 < m_route.size() && travelled < distance; ++i) {
        const engine::Vec3 a = m_route[i + 1] - m_route[i];
        const engine::Vec3 b = m_route[i + 2] - m_route[i + 1];
        turned += heading_gap(heading_of(a), heading_of(b));
        travelled += a.length();
    }
    return turned;
}

}  // namespace app
